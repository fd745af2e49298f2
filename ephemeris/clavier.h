#pragma once
// The keys of a window's entry fields: each box's filter, the move to the next
// field once a box is full, and the ring that the arrow keys run through.
// Keys that type no character (Tab, Shift+Tab, Delete, Return, shortcuts) keep
// their desktop meaning.
#include "ephemeris/saisie.h"

#include <QHash>
#include <QList>
#include <QObject>

class QWidget;

class ClavierChamps : public QObject
{
public:
    explicit ClavierChamps(QObject* parent);

    // A text box whose typed and pasted characters go through the filter
    // (none: every character). When a key is typed into a box that holds
    // `seuil` characters or more besides its selection (0: never), the key
    // goes in when the filter lets it through and the focus moves to
    // `suivant`. The box selects its whole text when it gets the focus.
    void boite(QLineEdit* champ, FiltreTouche filtre, int seuil = 0, QWidget* suivant = nullptr);

    // The ring of the arrow keys, in order and back to the first: text boxes
    // answer Up (previous) and Down (next), lists Left and Right, or Up and
    // Down when named in `listesHautBas`.
    void anneau(const QList<QWidget*>& champs, const QList<QWidget*>& listesHautBas = {});

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    struct Boite
    {
        FiltreTouche filtre = nullptr;
        int seuil = 0;
        QWidget* suivant = nullptr;
    };
    struct Voisins
    {
        QWidget* precedent = nullptr;
        QWidget* prochain = nullptr;
        int touchePrecedent = 0;
        int toucheProchain = 0;
    };

    bool touche(QObject* objet, QKeyEvent* evenement);

    QHash<QObject*, Boite> boites_;
    QHash<QObject*, Voisins> anneau_;
};
