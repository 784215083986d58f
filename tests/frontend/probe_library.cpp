// A shared library that loads but exports none of the plug-in functions.
extern "C" __attribute__((visibility("default"))) int NotAFrontEnd() { return 0; }
