#pragma once

#include <QApplication>

#include <memory>

// The application, made where a display can be reached. Where none can, the program ends with a
// Polish message on standard error that names zestawnik-cli as the way to make the list there,
// and exit status 1, in place of Qt's English advice and abort.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv);
