// The game's own given names and ordinary words: none of them is an old engine word.
struct Meter {
    int Metercanvasscaler = 0;
    int Nextbuttonclicked = 0;
    bool collectionEnabled = false;
    bool onEnabled = false;
    void startRoutine(int start) {}  // the start of the run, awake or not
};
