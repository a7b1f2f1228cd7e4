#include "Utf8NamesScope.h"

namespace archives {
namespace {

locale_t utf8Characters()
{
    // Built into the C library since glibc 2.35, so present on every system we run on.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

} // namespace

Utf8NamesScope::Utf8NamesScope()
    : previous_(utf8Characters() ? uselocale(utf8Characters()) : locale_t(nullptr))
{}

Utf8NamesScope::~Utf8NamesScope()
{
    if (previous_)
        uselocale(previous_);
}

} // namespace archives
