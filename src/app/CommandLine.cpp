#include "app/CommandLine.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// The toolkit's options that take the argument after them as their value; alone at the end,
// they take nothing.
constexpr std::array OptionsWithValue = {"platform"sv, "platformpluginpath"sv, "platformtheme"sv, "plugin"sv, "display"sv,
                                         "name"sv, "visual"sv, "session"sv, "style"sv, "stylesheet"sv, "geometry"sv,
                                         "qwindowgeometry"sv, "title"sv, "qwindowtitle"sv, "icon"sv, "qwindowicon"sv,
                                         "qmljsdebugger"sv};
// Those that may also carry their value after "=" in the same argument.
constexpr std::array OptionsWithJoinedValue = {"style"sv, "stylesheet"sv, "qmljsdebugger"sv};
constexpr std::array Switches = {"reverse"sv, "testability"sv, "widgetcount"sv, "nograb"sv, "dograb"sv, "qdebug"sv, "qdevel"sv};

bool Contains(std::span<const std::string_view> names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The option an argument gives, without its dashes; "" for an argument that is no option.
std::string_view OptionName(std::string_view argument)
{
    if (argument.starts_with("--"))
        return argument.substr(2);
    if (argument.starts_with('-'))
        return argument.substr(1);
    return {};
}

bool IsOptionWithItsValue(std::string_view option)
{
    const size_t equals = option.find('=');
    return equals != std::string_view::npos && Contains(OptionsWithJoinedValue, option.substr(0, equals));
}

} // namespace

QStringList CommandLine::Files(int argc, const char* const argv[])
{
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const std::string_view option = OptionName(argument);
        if (Contains(OptionsWithValue, option))
            ++i;
        else if (!argument.empty() && !Contains(Switches, option) && !IsOptionWithItsValue(option))
            files << QFileInfo(QFile::decodeName(argv[i])).absoluteFilePath();
    }
    return files;
}
