#include "window/AboutBox.h"
#include "window/MainWindow.h"

TMainWindow* MainWindow = nullptr;
TAboutBox* AboutBox = nullptr;
