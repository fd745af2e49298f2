#pragma once
// Controls of a window found by name, as the language files and the windows
// that read or fill another window's fields name them. A control's name is its
// objectName; menu entries are QAction or QMenu objects of the window.
#include <QList>
#include <QString>

class QObject;
class QWidget;

// Every object of the window (the window itself excluded) with that name.
QList<QObject*> controlesNommes(QWidget* fenetre, const QString& nom);

// The one control with that name; nullptr when none or several share it.
QObject* trouverControle(QWidget* fenetre, const QString& nom);

// Sets the caption: a label's or button's text, a frame's title, a menu
// entry's text, a window's title. False when the object has no caption
// (an entry box, a list) and nothing was changed.
bool definirLegende(QObject* controle, const QString& texte);

// Sets the tool tip of a widget or a menu entry. False for other objects.
bool definirInfobulle(QObject* controle, const QString& texte);
