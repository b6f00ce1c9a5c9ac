// A book source that reaches up into the class library: the check must name it.
#include "book/Settings.h"
#include "ui/Control.h"
