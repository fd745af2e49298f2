#include "platform/auteurs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <optional>

namespace {

// Follows one box: a navigator's edit announces itself (textEdited, a list's
// activated) before the change it makes, so that any other change is the
// program's.
class SuiviAuteur : public QObject
{
public:
    static constexpr const char* NOM = "suiviAuteur";

    explicit SuiviAuteur(QWidget* boite) : QObject(boite), boite_(boite)
    {
        setObjectName(QString::fromLatin1(NOM));
        if (auto* liste = qobject_cast<QComboBox*>(boite)) {
            connect(liste, &QComboBox::currentIndexChanged, this, [this] { changementDeListe(); });
            connect(liste, &QComboBox::activated, this, [this] { saisie(); });
            ligne_ = liste->lineEdit();
        } else {
            ligne_ = qobject_cast<QLineEdit*>(boite);
        }
        if (ligne_) {
            connect(ligne_, &QLineEdit::textEdited, this, &SuiviAuteur::edition);
            connect(ligne_, &QLineEdit::textChanged, this, &SuiviAuteur::changement);
        }
    }

    Auteur auteur = Auteur::Personne;
    // Who gave the value, and the one instant it holds for, go together.
    std::optional<qint32> instant;
    ChangementsBoite changements;
    int suspendu = 0;

    // What the box held and who gave it, before the navigator's edit now handled.
    void annulerEdition()
    {
        if (edition_) {
            auteur = avantEdition_;
            instant = instantAvantEdition_;
            --changements.saisies;
        }
        edition_.reset();
    }

    void ecrit(Auteur nouvel, bool change = true)
    {
        edition_.reset();
        auteur = nouvel;
        instant.reset();
        if (change)
            ++changements.ecritures;
    }

    // The edit handled now, turned: counted once, whether heard already or
    // not (its late notice then names a text the box no longer holds).
    void tourne()
    {
        if (!edition_)
            saisie();
        edition_.reset();
    }

private:
    void saisie()
    {
        if (suspendu)
            return;
        auteur = Auteur::Navigateur;
        instant.reset();
        ++changements.saisies;
    }

    void edition(const QString& texte)
    {
        // A refused edit is already undone when we hear of it.
        if (suspendu || ligne_->text() != texte)
            return;
        avantEdition_ = auteur;
        instantAvantEdition_ = instant;
        saisie();
        edition_ = texte;
    }

    void changement(const QString& texte)
    {
        // Told late of a text the box no longer holds: the change that
        // replaced it has been told already.
        if (suspendu || ligne_->text() != texte)
            return;
        if (edition_ && *edition_ == texte) {
            edition_.reset();
            return;
        }
        ecrit(Auteur::Programme);
    }

    void changementDeListe()
    {
        // A list's entry box tells of the change itself, and an entry the
        // navigator's typing chose is his.
        if (suspendu || ligne_)
            return;
        ecrit(Auteur::Programme);
    }

    QWidget* boite_;
    QPointer<QLineEdit> ligne_;
    std::optional<QString> edition_;
    Auteur avantEdition_ = Auteur::Personne;
    std::optional<qint32> instantAvantEdition_;
};

// The box that carries the value: a list's entry box is the list's.
QWidget* porteur(const QWidget& boite)
{
    auto* w = const_cast<QWidget*>(&boite);
    if (auto* liste = qobject_cast<QComboBox*>(w->parentWidget()); liste && qobject_cast<QLineEdit*>(w))
        return liste;
    return w;
}

SuiviAuteur& suivi(const QWidget& boite)
{
    QWidget* p = porteur(boite);
    if (auto* s = p->findChild<SuiviAuteur*>(QString::fromLatin1(SuiviAuteur::NOM), Qt::FindDirectChildrenOnly))
        return *s;
    return *new SuiviAuteur(p);
}

// Writes made within it are not changes of their own.
class Suspension
{
public:
    explicit Suspension(SuiviAuteur& s) : s_(s) { ++s_.suspendu; }
    ~Suspension() { --s_.suspendu; }

private:
    SuiviAuteur& s_;
};

} // namespace

Auteur auteurDe(const QWidget& boite)
{
    return suivi(boite).auteur;
}

void ecrireBoite(QLineEdit& boite, const QString& texte, Auteur auteur)
{
    SuiviAuteur& s = suivi(boite);
    const bool change = boite.text() != texte;
    {
        const Suspension suspension(s);
        boite.setText(texte);
    }
    s.ecrit(auteur, change);
}

void choisirEntree(QComboBox& liste, int entree, Auteur auteur)
{
    SuiviAuteur& s = suivi(liste);
    const QString avant = liste.currentText();
    const bool change = liste.currentIndex() != entree || (entree >= 0 && avant != liste.itemText(entree));
    {
        const Suspension suspension(s);
        liste.setCurrentIndex(entree);
        // A list typed in shows the entry chosen, whatever was typed there.
        if (liste.isEditable() && entree >= 0 && liste.currentText() != liste.itemText(entree))
            liste.setEditText(liste.itemText(entree));
    }
    s.ecrit(auteur, change);
}

void tournerEdition(QLineEdit& boite, const QString& texte)
{
    SuiviAuteur& s = suivi(boite);
    {
        const Suspension suspension(s);
        boite.setText(texte);
    }
    s.tourne();
}

void marquerAuteur(QWidget& boite, Auteur auteur, std::optional<qint32> instant)
{
    SuiviAuteur& s = suivi(boite);
    s.annulerEdition();
    s.auteur = auteur;
    s.instant = instant;
}

std::optional<qint32> instantDe(const QWidget& boite)
{
    return suivi(boite).instant;
}

void ouvrirBoites(QWidget& fenetre)
{
    const auto personne = [](SuiviAuteur& s) {
        s.auteur = Auteur::Personne;
        s.instant.reset();
    };
    for (QLineEdit* boite : fenetre.findChildren<QLineEdit*>())
        personne(suivi(*boite));
    for (QComboBox* liste : fenetre.findChildren<QComboBox*>())
        personne(suivi(*liste));
}

ChangementsBoite changementsDe(const QWidget& boite)
{
    return suivi(boite).changements;
}

EditionAnnulee::EditionAnnulee(QLineEdit& boite) : boite_(porteur(boite))
{
    SuiviAuteur& s = suivi(*boite_);
    s.annulerEdition();
    ++s.suspendu;
}

EditionAnnulee::~EditionAnnulee()
{
    --suivi(*boite_).suspendu;
}
