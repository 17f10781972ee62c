/*
 * Prefers the system's text for a nonzero cause to the device's own.
 */
#include "platform/WriteFailure.h"

#include <QIODevice>

QString WriteFailureReason(const QIODevice& device, int cause)
{
    return cause != 0 ? qt_error_string(cause) : device.errorString();
}
