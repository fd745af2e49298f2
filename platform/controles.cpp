/*
 * Finds a window's controls by objectName and sets a caption or tool tip on each by trying, in
 * turn, the Qt classes that carry one.
 */
#include "platform/controles.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

QList<QObject*> controlesNommes(QWidget* fenetre, const QString& nom)
{
    // findChildren with an empty name matches every child, so an empty name finds none here
    // instead.
    if (!fenetre || nom.isEmpty())
        return {};
    return fenetre->findChildren<QObject*>(nom);
}

QObject* trouverControle(QWidget* fenetre, const QString& nom)
{
    const QList<QObject*> trouves = controlesNommes(fenetre, nom);
    // Several controls sharing a name give nullptr, so no caller sets the wrong one.
    return trouves.size() == 1 ? trouves.first() : nullptr;
}

bool definirLegende(QObject* controle, const QString& texte)
{
    // A menu first: it is also a window-like widget whose title is its caption.
    if (auto* menu = qobject_cast<QMenu*>(controle)) {
        menu->setTitle(texte);
        return true;
    }
    if (auto* action = qobject_cast<QAction*>(controle)) {
        action->setText(texte);
        return true;
    }
    if (auto* bouton = qobject_cast<QAbstractButton*>(controle)) {
        bouton->setText(texte);
        return true;
    }
    if (auto* etiquette = qobject_cast<QLabel*>(controle)) {
        etiquette->setText(texte);
        return true;
    }
    if (auto* cadre = qobject_cast<QGroupBox*>(controle)) {
        cadre->setTitle(texte);
        return true;
    }
    // Any other widget gets a caption only as a window (a dialog's title); entry boxes and lists
    // fall through to false.
    if (auto* widget = qobject_cast<QWidget*>(controle); widget && widget->isWindow()) {
        widget->setWindowTitle(texte);
        return true;
    }
    return false;
}

bool definirInfobulle(QObject* controle, const QString& texte)
{
    if (auto* action = qobject_cast<QAction*>(controle)) {
        action->setToolTip(texte);
        return true;
    }
    // Every widget takes a tool tip, entry boxes and lists included, unlike a caption.
    if (auto* widget = qobject_cast<QWidget*>(controle)) {
        widget->setToolTip(texte);
        return true;
    }
    return false;
}
