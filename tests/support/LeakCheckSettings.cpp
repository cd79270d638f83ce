// Sanitizer builds only: what the leak checker may ignore in the test programs. Mesa's software
// driver (swrast_dri.so) keeps one buffer it makes while creating a context (1 MB) past the
// context's end unless a glGenerateMipmap blit ran; the renderer makes its mipmaps itself, so
// every test that opens a renderer would report it. It is the driver's, not the engine's.
// Compiled into each test program (not the support library), so the leak checker finds it.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
