#pragma once
// The program's entry: parses options and runs the window, a headless run or the console.

namespace wr {

int RunApp(int argc, char** argv);

}  // namespace wr
