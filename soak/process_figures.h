// What another process uses: its private memory and working set, its kernel handles, its GDI objects and
// its windows. Where the system's own counts of handles and GDI objects answer 0 for another process (as
// Wine's do), the handles are counted in the system's handle list and the GDI objects in the process's
// GDI handle table, which its process block points to; a figure that cannot be had either way stays 0.
#pragma once

#include <windows.h>

namespace vantro::soak {

struct ProcessFigures {
    double privateBytes = 0;
    double workingSet = 0;
    long handles = 0;
    long gdiObjects = 0;
    long windows = 0;
};

ProcessFigures MeasureProcess(HANDLE process, DWORD processId);

}  // namespace vantro::soak
