#include "ArchiveTestSupport.h"

#include <QFile>
#include <stdexcept>

QString ArchiveTest::rarFixture(const QString &fixture, const QString &name) const
{
    const QString target = path(name.isEmpty() ? fixture : name);
    if (!QFile::copy(QStringLiteral(RAR_FIXTURES "/") + fixture, target))
        throw std::runtime_error("no fixture " + fixture.toStdString());
    return target;
}
