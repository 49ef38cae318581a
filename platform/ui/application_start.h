#pragma once
// The QApplication of a window program. Qt aborts when its platform cannot be opened (a
// DISPLAY whose server is gone, a platform plugin that is missing); here that ends the program
// with one line on standard error and status 1 instead.
#include <QApplication>
#include <memory>

namespace platform::ui {

// argc must outlive the application, as QApplication requires.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv, const char* program);

}  // namespace platform::ui
