#pragma once

#include "services/App.h"
#include "services/Multilingual.h"
#include "support/Languages.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Runs action once the modal loop that the test starts next is running.
inline void Later(std::function<void()> action)
{
    QTimer::singleShot(0, std::move(action));
}

// The shipped English texts, so captions and the master row's label are real.
class EnglishTexts : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
    }
};
