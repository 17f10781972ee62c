/*
 * Hands out one shared graphics library, built on the first call.
 */
#include "services/App.h"

#include "media/claGraphicsLibrary.h"

claGraphicsLibrary& App::GraphicsLibrary()
{
    static claGraphicsLibrary library;
    return library;
}
