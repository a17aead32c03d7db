#pragma once

#include <QByteArray>
#include <QString>

// Small file helpers for tests; every test runs with a HOME of its own.
namespace testfiles {

QString home(const QString& relative = QString());
// Writes data to path, creating the folders on the way.
void write(const QString& path, const QByteArray& data);
QByteArray read(const QString& path);

}
