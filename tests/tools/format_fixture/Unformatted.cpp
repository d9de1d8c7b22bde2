// Returns the sum of two ints, which must fit in int, since signed overflow is undefined.
int  spaced( int a,int b ){return a+b;}
