#include "forms/runtime.hpp"

#include <cstdlib>
#include <stdexcept>

namespace forms {

namespace {
Runtime* current = nullptr;
}

Runtime::~Runtime() = default;

Runtime& runtime() {
    if (!current) throw std::logic_error("no forms runtime is installed");
    return *current;
}

bool hasRuntime() { return current != nullptr; }

Runtime* setRuntime(Runtime* r) {
    Runtime* before = current;
    current = r;
    return before;
}

int messageBox(const std::string& text, int style, const std::string& title) {
    return runtime().messageBox(text, style, title);
}

void endProgram() {
    runtime().endProgram();
    std::abort();  // a runtime that came back from ending the program is broken
}

}  // namespace forms
