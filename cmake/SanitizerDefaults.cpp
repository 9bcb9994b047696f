// Defaults of AddressSanitizer for every program of the sanitizer build; ASAN_OPTIONS still overrides them.
//
// intercept_tls_get_addr=0: GCC 12's AddressSanitizer finds the start and size of a thread's dynamic TLS
// block (the thread-local data of a library loaded with dlopen, such as Mesa's GL driver) from a header that
// glibc 2.19 to 2.25 put in front of the block. The glibc of Debian 12 puts none there, so whenever the block
// happens to start 16 bytes into a page the sanitizer takes the bytes before it for that header, records a
// range of a few hundred GB, and the leak checker dies reading it at exit ("Tracer caught signal 11"). Where
// the block lands depends on the allocations before it, hence on the number of threads Mesa starts, hence
// on the number of cores: on 2 cores the render tests hit it nearly every time. Without the interception
// the blocks are still found by the leak checker, as heap blocks that glibc's thread data points to.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
