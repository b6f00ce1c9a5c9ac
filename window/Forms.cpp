/*
 * Defines the two global form pointers, null until something assigns them.
 */
#include "window/Unit1.h"
#include "window/Unit2.h"

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
