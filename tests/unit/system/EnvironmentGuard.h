#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Puts an environment variable back as it was when the test ends, however it ends.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(const char *name) : name_(name)
    {
        if (const char *value = std::getenv(name))
            saved_ = value;
    }
    ~EnvironmentGuard()
    {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvironmentGuard(const EnvironmentGuard &) = delete;
    EnvironmentGuard &operator=(const EnvironmentGuard &) = delete;

private:
    const char *name_;
    std::optional<std::string> saved_;
};
