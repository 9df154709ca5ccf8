// A library whose only content is a thread-local block: the C library allocates it for each thread on first use.
thread_local char block[32];

extern "C" char* threadBlock() { return block; }
