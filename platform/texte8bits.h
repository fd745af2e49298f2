#pragma once
// The language files, the catalogue and the list files are Windows-1252 text.
#include <QByteArray>
#include <QString>

QString depuis1252(const QByteArray& octets);
QByteArray vers1252(const QString& texte);

// A text of a file as a message quotes it: each character that a screen
// cannot show (a NUL, a line end, a control code, a line or paragraph
// separator) written \xNN, or \uNNNN above 0xFF, so that it is seen and
// leaves the message's lines as they are.
QString texteCite(const QString& texte);

// A file's or a folder's name as every message quotes it: in the system's
// form, quoted as texteCite does.
QString nomCite(const QString& chemin);
