#pragma once

#include <memory>
#include <stdexcept>

// Using an object that is not there fails loudly instead of dereferencing null.
class NilObjectException : public std::logic_error
{
public:
    explicit NilObjectException(const char* what = "missing object")
        : std::logic_error(what) {}
};

template <typename T>
T& Checked(T* object)
{
    if (!object)
        throw NilObjectException();
    return *object;
}

template <typename T>
T& Checked(const std::shared_ptr<T>& object)
{
    return Checked(object.get());
}
