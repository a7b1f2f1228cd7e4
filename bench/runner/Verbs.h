#pragma once

#include <QStringList>
#include <vector>

class Runner;

// What a verb does with the shown window and the arguments after its name; the exit code.
using VerbFunction = int (*)(Runner &runner, const QStringList &arguments);

struct Verb {
    const char *name;
    const char *usage; // the arguments, for the usage text
    VerbFunction run;
};

// The runner's verbs. Each verb lives in a file of its own, which adds it with one static
// VerbRegistration, so a new verb needs no edit of a shared table.
const std::vector<Verb> &verbs();

struct VerbRegistration {
    VerbRegistration(const char *name, const char *usage, VerbFunction run);
};
