#pragma once

#include "inspector/claPropertyMessage.h"

// The note that an item needs PHP on the web server.
class claPropertyMessagePHP : public claPropertyMessage
{
public:
    claPropertyMessagePHP();
};
