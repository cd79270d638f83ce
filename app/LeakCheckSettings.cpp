// Sanitizer builds only: what the leak checker may ignore when the game exits after a window.
// The windowing library opens the desktop's message bus (for the screen saver and input
// methods), and the bus library keeps its connection until the process ends by design; that is
// not the game's leak, and reporting it would turn every closed window into a failed exit.
// Mesa's software driver (swrast_dri.so) keeps one buffer it makes while creating the context
// (1 MB) past the context's end unless a glGenerateMipmap blit ran; the game makes its mipmaps
// itself, so every run would report it.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:swrast_dri.so\n"; }
// Quietly: a run that leaked nothing of its own ends without a table.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
