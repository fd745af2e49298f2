#pragma once
// The language files, the catalogue and the list files are Windows-1252 text.
#include <QByteArray>
#include <QString>

QString depuis1252(const QByteArray& octets);
QByteArray vers1252(const QString& texte);
