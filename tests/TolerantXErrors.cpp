#include "TolerantXErrors.h"

#include <dlfcn.h>

namespace
{
// Xlib's own signatures, without its headers: the tests do not link the X library, JUCE
// loads it at run time.
using ErrorHandler = int (*) (void* display, void* event);
using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

int ignoreError (void*, void*) { return 0; }
} // namespace

void tolerateXErrors()
{
    static const bool installed = []
    {
        void* library = ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
        if (library == nullptr)
            return false;

        const auto setHandler = reinterpret_cast<SetErrorHandler> (::dlsym (library, "XSetErrorHandler"));
        if (setHandler == nullptr)
            return false;

        setHandler (ignoreError);
        return true;
    }();

    (void) installed;
}
