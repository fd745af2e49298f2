/*
 * Routes key and focus events of registered fields through one event filter. boite records a box's
 * filter, threshold and next widget, and anneau records each ring member's neighbours and keys.
 * eventFilter sends key presses to touche and defers a select-all when a box gets the focus. Ring
 * keys are checked before a box's typing rules, so a widget in both answers its arrows first.
 */
#include "ephemeris/clavier.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {
constexpr char16_t RETOUR_ARRIERE = 8;
}

ClavierChamps::ClavierChamps(QObject* parent) : QObject(parent) {}

void ClavierChamps::boite(QLineEdit* champ, FiltreTouche filtre, int seuil, QWidget* suivant)
{
    boites_.insert(champ, Boite{filtre, seuil, suivant});
    // Pasted text goes through the filter too.
    installerFiltre(champ, filtre);
    champ->installEventFilter(this);
}

void ClavierChamps::anneau(const QList<QWidget*>& champs, const QList<QWidget*>& listesHautBas)
{
    const qsizetype n = champs.size();
    for (qsizetype i = 0; i < n; ++i) {
        QWidget* champ = champs[i];
        const bool liste = qobject_cast<QComboBox*>(champ) && !listesHautBas.contains(champ);
        // The neighbours wrap round through the modulo: with three fields, the first's previous is
        // the third and the third's next is the first.
        anneau_.insert(champ, Voisins{champs[(i + n - 1) % n], champs[(i + 1) % n], liste ? Qt::Key_Left : Qt::Key_Up,
                                      liste ? Qt::Key_Right : Qt::Key_Down});
        champ->installEventFilter(this);
    }
}

bool ClavierChamps::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::KeyPress)
        return touche(objet, static_cast<QKeyEvent*>(evenement));
    if (evenement->type() == QEvent::FocusIn && boites_.contains(objet))
        // After the focus event: a click would place the cursor over the selection.
        QTimer::singleShot(0, static_cast<QLineEdit*>(objet), &QLineEdit::selectAll);
    return QObject::eventFilter(objet, evenement);
}

bool ClavierChamps::touche(QObject* objet, QKeyEvent* evenement)
{
    if (const auto voisins = anneau_.constFind(objet); voisins != anneau_.constEnd()) {
        if (evenement->key() == voisins->touchePrecedent) {
            voisins->precedent->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (evenement->key() == voisins->toucheProchain) {
            voisins->prochain->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    const auto boite = boites_.constFind(objet);
    const char16_t code = caractereTape(*evenement);
    // Returning false lets the widget handle the key itself: widgets outside any box, keys with no
    // character, and Backspace, which deletes as usual.
    if (boite == boites_.constEnd() || code == 0 || code == RETOUR_ARRIERE)
        return false;
    // Every key in boites_ comes from boite, which takes only a QLineEdit.
    auto* champ = static_cast<QLineEdit*>(objet);
    // Fullness is measured before the insertion and leaves out the selection the key will replace.
    // With seuil 2 and "12" unselected the box is full, so the typed key goes in and the focus
    // moves; with "12" all selected it is not full.
    const bool plein = boite->seuil > 0 && champ->text().size() - champ->selectedText().size() >= boite->seuil;
    const char16_t garde = boite->filtre ? boite->filtre(code) : code;
    if (garde != 0)
        champ->insert(QString(QChar(garde)));
    if (plein && boite->suivant)
        boite->suivant->setFocus(Qt::OtherFocusReason);
    // The key is consumed even when the filter refuses it, so the box never sees it.
    return true;
}
