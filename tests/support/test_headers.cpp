// The program that compiles GoogleTest's headers once for every test
// program (tests/CMakeLists.txt); it holds no test.
