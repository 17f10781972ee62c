/*
 * A message row whose text is the language entry "PhpMessage".
 */
#include "inspector/claPropertyMessagePHP.h"

#include "services/Multilingual.h"

claPropertyMessagePHP::claPropertyMessagePHP()
    : claPropertyMessage(Multilingual::GetString(QStringLiteral("PhpMessage")))
{
}
