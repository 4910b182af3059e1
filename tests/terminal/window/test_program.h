// What the tests of session windows need of the program around them.
#pragma once

namespace vantro::test {

// Registers the window classes and loads the language library of the build, once.
bool PrepareProgram();

}  // namespace vantro::test
