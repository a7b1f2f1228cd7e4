#include "Verbs.h"

namespace {
// A function-local table, so registrations in other files never meet it unconstructed.
std::vector<Verb> &table()
{
    static std::vector<Verb> registered;
    return registered;
}
} // namespace

const std::vector<Verb> &verbs()
{
    return table();
}

VerbRegistration::VerbRegistration(const char *name, const char *usage, VerbFunction run)
{
    table().push_back(Verb{name, usage, run});
}
