// A library with a thread-local block of its own. Loaded with dlopen, its
// block is not in the static TLS: glibc mallocs it when a thread first
// touches it.
thread_local char tlsBlock[24];

extern "C" char* touchTlsBlock() {
    tlsBlock[0] = 1;
    return tlsBlock;
}
