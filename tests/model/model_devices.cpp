// Defines a single global int, zero-initialised by static storage, and nothing else.
int dummy;
