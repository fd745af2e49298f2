#include "controls/champs.h"

#include "ephemeris/temps.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace {

// The characters of a text that the filter keeps, as it turns them; nullptr
// keeps all. Backspace is never text.
QString filtrerTexte(const QString& texte, FiltreTouche filtre)
{
    QString garde;
    for (const QChar c : texte) {
        const char16_t code = filtre ? filtre(c.unicode()) : c.unicode();
        if (code != 0 && code != RETOUR_ARRIERE)
            garde += QChar(code);
    }
    return garde;
}

// Holds the field's last text so that an edit can be told apart: only the
// characters that the edit brought in go through the filter.
class FiltreChamp : public QObject
{
public:
    FiltreChamp(QLineEdit* champ, FiltreTouche filtre)
        : QObject(champ), champ_(champ), filtre_(filtre), precedent_(champ->text())
    {
        connect(champ, &QLineEdit::textEdited, this, &FiltreChamp::filtrer);
        connect(champ, &QLineEdit::textChanged, this, [this] { precedent_ = champ_->text(); });
    }

private:
    void filtrer(const QString& texte)
    {
        // The inserted part lies between what the old and new texts share at
        // both ends. Filters judge each character alone, so where an ambiguous
        // insertion is placed does not change the result.
        const qsizetype plusCourt = std::min(texte.size(), precedent_.size());
        qsizetype debut = 0;
        while (debut < plusCourt && texte[debut] == precedent_[debut])
            ++debut;
        qsizetype fin = 0;
        while (fin < plusCourt - debut && texte[texte.size() - 1 - fin] == precedent_[precedent_.size() - 1 - fin])
            ++fin;
        const QString insere = texte.mid(debut, texte.size() - debut - fin);
        const QString garde = filtrerTexte(insere, filtre_);
        if (garde == insere) {
            precedent_ = texte;
            return;
        }
        const QString nouveau = texte.left(debut) + garde + texte.right(fin);
        champ_->setText(nouveau);
        champ_->setCursorPosition(int(debut + garde.size()));
    }

    QLineEdit* champ_;
    FiltreTouche filtre_;
    QString precedent_;
};

class SelectionAuFocus : public QObject
{
public:
    explicit SelectionAuFocus(QLineEdit* champ) : QObject(champ), champ_(champ) { champ->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        // Later than the focus event itself, whose mouse press would place the
        // cursor; unless the focus has gone on meanwhile (a window activated,
        // then its first field given the focus): a field without the caret
        // must not look ready for typing.
        if (objet == champ_ && evenement->type() == QEvent::FocusIn)
            QTimer::singleShot(0, champ_, [this] {
                if (champ_->window()->focusWidget() == champ_)
                    champ_->selectAll();
            });
        return false;
    }

private:
    QLineEdit* champ_;
};

} // namespace

char16_t caractereTape(const QKeyEvent& evenement)
{
    if (evenement.key() == Qt::Key_Backspace)
        return RETOUR_ARRIERE;
    if (evenement.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString texte = evenement.text();
    if (texte.size() != 1)
        return 0;
    // Control characters: Tab "\t", Return "\r", Escape, and Delete, which
    // carries U+007F on Linux.
    const QChar c = texte.at(0);
    if (c.category() == QChar::Other_Control)
        return 0;
    return c.unicode();
}

void installerFiltre(QLineEdit* champ, FiltreTouche filtre)
{
    if (champ && filtre)
        new FiltreChamp(champ, filtre);
}

void selectionnerAuFocus(QLineEdit* champ)
{
    if (champ)
        new SelectionAuFocus(champ);
}

void ClavierChamps::regle(QWidget* champ, const RegleChamp& regle)
{
    regles_.insert(champ, regle);
    if (auto* ligne = qobject_cast<QLineEdit*>(champ)) {
        installerFiltre(ligne, regle.filtre);
        if (regle.selectionAuFocus)
            selectionnerAuFocus(ligne);
        // A limit on typing only, not a maximum length of the field: the
        // program writes longer texts ("-005" as a three-digit course).
        if (regle.longueur > 0)
            connect(ligne, &QLineEdit::textEdited, ligne, [ligne, longueur = regle.longueur] {
                if (ligne->text().size() > longueur)
                    ligne->setText(ligne->text().left(longueur));
            });
    }
    champ->installEventFilter(this);
    if (regle.suivant)
        regle.suivant->installEventFilter(this);
}

void ClavierChamps::saisir(QLineEdit* champ, const QString& texte) const
{
    champ->setText(filtrerTexte(texte, regles_.value(champ).filtre));
}

bool ClavierChamps::eventFilter(QObject* objet, QEvent* evenement)
{
    if (saut_ && objet == saut_) {
        if (evenement->type() == QEvent::FocusOut) {
            saut_ = nullptr;
        } else if (evenement->type() == QEvent::KeyPress) {
            saut_ = nullptr;
            // The navigator's own Tab out of the full field, a moment late:
            // it would skip the field that has just taken the focus.
            const auto* touche = static_cast<QKeyEvent*>(evenement);
            if (touche->key() == Qt::Key_Tab && touche->modifiers() == Qt::NoModifier)
                return true;
        }
    }
    if (evenement->type() == QEvent::KeyPress && regles_.contains(objet))
        return touche(objet, static_cast<QKeyEvent*>(evenement));
    return QObject::eventFilter(objet, evenement);
}

bool ClavierChamps::touche(QObject* objet, QKeyEvent* evenement)
{
    const RegleChamp& regle = regles_[objet];
    const bool gaucheDroite = qobject_cast<QComboBox*>(objet) != nullptr && !regle.hautBas;
    const int cle = evenement->key();
    QWidget* vers = nullptr;
    if (cle == (gaucheDroite ? Qt::Key_Left : Qt::Key_Up))
        vers = regle.haut;
    else if (cle == (gaucheDroite ? Qt::Key_Right : Qt::Key_Down))
        vers = regle.bas;
    if (vers) {
        vers->setFocus(Qt::OtherFocusReason);
        return true;
    }
    auto* ligne = qobject_cast<QLineEdit*>(objet);
    const char16_t code = caractereTape(*evenement);
    if (!ligne || code == 0)
        return false;
    const char16_t garde = regle.filtre ? regle.filtre(code) : code;
    if (garde == RETOUR_ARRIERE)
        return false;
    // What stays of the text once the character replaces the selection.
    const qsizetype tenus = ligne->text().size() - ligne->selectedText().size();
    const bool plein = regle.longueur > 0 && tenus >= regle.longueur;
    const bool passer = regle.seuil > 0 && regle.suivant && tenus >= regle.seuil;
    if (!regle.filtre && !plein && !passer)
        return false;
    // The key lands in this field first; the focus moves on with it.
    if (garde != 0 && !plein)
        ligne->insert(QString(QChar(garde)));
    if (passer) {
        regle.suivant->setFocus(Qt::OtherFocusReason);
        if (regle.suivant->window()->focusWidget() == regle.suivant)
            saut_ = regle.suivant;
    }
    return true;
}

void remplirListeFuseaux(QComboBox* liste)
{
    if (!liste)
        return;
    liste->clear();
    for (const EntreeFuseau& entree : listeFuseaux())
        liste->addItem(entree.lettre, int(entree.numero));
}
