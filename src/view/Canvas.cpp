#include "view/Canvas.h"
