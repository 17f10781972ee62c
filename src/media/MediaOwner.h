#pragma once

class Dictionary;

// The owner of a media library that knows which entries are in use: the project.
class MediaOwner
{
public:
    virtual ~MediaOwner() = default;
    // Adds every media id in use to the set (each with the value true); removes nothing.
    virtual void UseMedia(Dictionary& set) = 0;
};
