#pragma once

#include <locale.h>

namespace archives {

// libarchive turns the names of 7z, RAR and Joliet entries into the character set of the
// calling thread's locale, and names that set cannot hold are lost; under the C locale that is
// every name outside ASCII. While this lives, the calling thread's character set is UTF-8,
// whatever the process's locale is, and names are handed over whole.
class Utf8NamesScope {
public:
    Utf8NamesScope();
    ~Utf8NamesScope();
    Utf8NamesScope(const Utf8NamesScope &) = delete;
    Utf8NamesScope &operator=(const Utf8NamesScope &) = delete;

private:
    locale_t previous_;
};

} // namespace archives
