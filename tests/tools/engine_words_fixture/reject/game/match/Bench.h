// Written the old way: the word inside a longer name and in other letter cases, a generic word as
// the lifecycle, and a word as a sub-word run; each must be caught.
struct Bench {
    int kSkipFIXEDupdateCount = 0;
    void start() {}
    bool playOnEnable = false;
};
