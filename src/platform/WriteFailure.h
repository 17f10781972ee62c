#pragma once

#include <QString>

class QIODevice;

// Why a write to device failed. A write cut short (a full disk) leaves Qt without a reason of its
// own, whose stand-in text is in the user's language; the system's error of the call that stopped,
// cause (errno, cleared before that call), names it then. Without a cause, Qt's reason.
QString WriteFailureReason(const QIODevice& device, int cause);
