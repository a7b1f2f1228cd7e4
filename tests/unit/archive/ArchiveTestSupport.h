#pragma once

#include "FolderTest.h"

#include <QString>

// Each test gets its own folder; archives are made in it by real tools.
class ArchiveTest : public FolderTest {
public:
    // A committed RAR archive of tests/unit/archive/rar, copied into the test folder under
    // `name` (by default its own).
    QString rarFixture(const QString &fixture, const QString &name = {}) const;
};
