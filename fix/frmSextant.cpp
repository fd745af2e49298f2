#include "fix/frmSextant.h"

#include "controls/apparence.h"
#include "navigation/fichiercorrections.h"
#include "platform/lirefichier.h"
#include "platform/remplacerfichier.h"
#include "controls/champs.h"
#include "platform/dossierdata.h"
#include "platform/nombres.h"
#include "platform/services.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace {

QString cheminCorrections()
{
    return QDir(dossierData()).filePath(nomFichierCorrections());
}

// The height of eye's bar: 99 at the top, and its arrows, keys and wheel move
// the value the way they move the thumb (Qt's own arrows would run backwards
// on a bar drawn upside down).
class BarreHauteurOeil : public QScrollBar
{
public:
    explicit BarreHauteurOeil(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
    {
        setInvertedAppearance(true);
        connect(this, &QAbstractSlider::actionTriggered, this, &BarreHauteurOeil::inverser);
    }

protected:
    void wheelEvent(QWheelEvent* evenement) override
    {
        QWheelEvent inverse(evenement->position(), evenement->globalPosition(), -evenement->pixelDelta(),
                            -evenement->angleDelta(), evenement->buttons(), evenement->modifiers(),
                            evenement->phase(), evenement->inverted(), evenement->source());
        QScrollBar::wheelEvent(&inverse);
        evenement->setAccepted(inverse.isAccepted());
    }

private:
    // The position has moved by the action; move it the other way from the value.
    void inverser(int action)
    {
        switch (action) {
        case SliderSingleStepAdd: setSliderPosition(value() - singleStep()); break;
        case SliderSingleStepSub: setSliderPosition(value() + singleStep()); break;
        case SliderPageStepAdd: setSliderPosition(value() - pageStep()); break;
        case SliderPageStepSub: setSliderPosition(value() + pageStep()); break;
        case SliderToMinimum: setSliderPosition(maximum()); break;
        case SliderToMaximum: setSliderPosition(minimum()); break;
        default: break;
        }
    }
};

QLabel* etiquette(const QString& texte, QWidget* parent, const QString& nom = QString())
{
    auto* label = new QLabel(texte, parent);
    if (!nom.isEmpty())
        label->setObjectName(nom);
    return label;
}

} // namespace

frmSextant::frmSextant(QWidget* parent) : Fenetre(parent)
{
    setObjectName(QStringLiteral("frmSextant"));
    setWindowTitle(QStringLiteral("Corrections"));
    definirBordureFixe(false);
    definirMasqueeParFermer(true);
    construire();
}

void frmSextant::construire()
{
    appliquerFondNoir(this);
    auto* principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border

    principal->addWidget(etiquette(QStringLiteral("Entrez la hauteur de l'oeil au dessus du niveau de la mer"),
                                   this, QStringLiteral("lblElevation")));
    auto* ligneOeil = new QHBoxLayout;
    txtElevation_ = new QLineEdit(this);
    txtElevation_->setObjectName(QStringLiteral("txtElevation"));
    txtElevation_->setMaxLength(2);
    txtElevation_->setFixedWidth(40);
    // Whole metres: a letter would be saved as 0 m, and a paste is taken whole or not at all.
    auto* clavier = new ClavierChamps(this);
    RegleChamp metres;
    metres.filtre = filtreChiffres;
    metres.designation = {QStringLiteral("hauteur de l'oeil"), QStringLiteral("mètres entiers")};
    clavier->regle(txtElevation_, metres);
    vsb_ = new BarreHauteurOeil(this);
    vsb_->setObjectName(QStringLiteral("vsb"));
    vsb_->setRange(0, 99);
    vsb_->setFixedHeight(40);
    // Its arrows take the text colour, white on this window: black on the light buttons.
    QPalette fleches = vsb_->palette();
    fleches.setColor(QPalette::WindowText, Qt::black);
    vsb_->setPalette(fleches);
    ligneOeil->addWidget(txtElevation_);
    ligneOeil->addWidget(vsb_);
    ligneOeil->addWidget(etiquette(QStringLiteral("mètres"), this, QStringLiteral("Label1")));
    ligneOeil->addStretch();
    principal->addLayout(ligneOeil);

    auto* consigne = etiquette(QStringLiteral("Entrez la table d'excentricité de votre sextant. Ces valeurs seront "
                                              "prises par défaut pour le calcul de Hv. Sélectionnez le sextant utilisé."),
                               this, QStringLiteral("lblExcentricite"));
    consigne->setWordWrap(true);
    principal->addWidget(consigne);

    auto* tables = new QGridLayout;
    for (int s = 0; s < 2; ++s) {
        option1_[s] = new QRadioButton(QStringLiteral("Sextant %1").arg(s + 1), this);
        option1_[s]->setObjectName(QStringLiteral("Option1(%1)").arg(s));
        tables->addWidget(option1_[s], 0, s * 3, 1, 3);
        tables->addWidget(etiquette(QStringLiteral("Lecture    Correction"), this, QStringLiteral("Label%1").arg(s + 2)), 1,
                          s * 3, 1, 3);
        for (int i = 0; i < nombreExcentricites / 2; ++i) {
            const int index = s * nombreExcentricites / 2 + i;
            auto* champ = new QLineEdit(this);
            champ->setObjectName(QStringLiteral("TxtExcentricite(%1)").arg(index));
            champ->setToolTip(QStringLiteral("en secondes"));
            champ->setFixedWidth(60);
            txtExcentricite_[index] = champ;
            // Whole seconds of either sign: "2,5" would be saved as 2.
            RegleChamp secondes;
            secondes.filtre = filtreChiffresSigne;
            secondes.designation = {QStringLiteral("correction ") + nomCorrectionTable(index),
                                    QStringLiteral("secondes entières")};
            clavier->regle(champ, secondes);
            tables->addWidget(etiquette(QStringLiteral("%1°").arg(i * 15), this), i + 2, s * 3);
            tables->addWidget(champ, i + 2, s * 3 + 1);
            tables->addWidget(etiquette(QStringLiteral("\""), this), i + 2, s * 3 + 2);
            connect(champ, &QLineEdit::textChanged, this, &frmSextant::modifie);
        }
    }
    option1_[0]->setChecked(true);
    // The sextant in use is saved with the tables: choosing the other one is a change.
    connect(option1_[0], &QRadioButton::toggled, this, &frmSextant::modifie);
    principal->addLayout(tables);

    auto* boutons = new QHBoxLayout;
    cmdEnregistrer_ = bouton(this, QStringLiteral("cmdEnregistrer"), QStringLiteral("E&nregistrer"), RoleBouton::Autre);
    cmdFermer_ = bouton(this, QStringLiteral("cmdFermer"), QStringLiteral("Fe&rmer"), RoleBouton::Abandon);
    boutons->addWidget(cmdEnregistrer_);
    boutons->addWidget(cmdFermer_);
    principal->addLayout(boutons);

    connect(txtElevation_, &QLineEdit::textChanged, this, &frmSextant::txtElevation_Change);
    connect(vsb_, &QScrollBar::valueChanged, this, &frmSextant::vsb_Change);
    connect(cmdEnregistrer_, &QPushButton::clicked, this, [this] { cmdEnregistrer_Click(); });
    connect(cmdFermer_, &QPushButton::clicked, this, &frmSextant::cmdFermer_Click);
}

QList<QString> frmSextant::corrections() const
{
    QList<QString> textes;
    for (const QLineEdit* champ : txtExcentricite_)
        textes.append(champ->text());
    return textes;
}

bool frmSextant::sextant1() const
{
    return option1_[0]->isChecked();
}

QString frmSextant::elevation() const
{
    return txtElevation_->text();
}

void frmSextant::Form_Load()
{
    // This window always shows its built-in texts.
    enregistrees_ = lireFichier();
    if (enregistrees_) {
        afficherCorrections(*enregistrees_);
        // The sextant as shown: another program's value selected none.
        enregistrees_->sextant = sextant1() ? 0 : 1;
    }
    correctionsEnregistrees_ = true;
    placerVsb();
}

std::optional<FichierCorrections> frmSextant::lireFichier()
{
    QString erreur;
    const std::optional<FichierCorrections> fichier = chargerCorrections(cheminCorrections(), &erreur);
    // The fields keep what they hold, as without a file; the navigator knows why.
    if (!fichier && !erreur.isEmpty())
        messageProgramme(messageOuvertureImpossible(cheminCorrections(), erreur), BoutonsMessage::Ok,
                         IconeMessage::Avertissement);
    return fichier;
}

void frmSextant::afficherCorrections(const FichierCorrections& fichier)
{
    for (int i = 0; i < nombreExcentricites; ++i)
        txtExcentricite_[i]->setText(texteCorrection(fichier.excentricites[i]));
    txtElevation_->setText(texteCorrection(fichier.elevation));
    // Only this window writes the file; another value selects nothing new.
    if (fichier.sextant == 0 || fichier.sextant == 1)
        option1_[fichier.sextant]->setChecked(true);
}

void frmSextant::retablir()
{
    if (enregistrees_) {
        afficherCorrections(*enregistrees_);
    } else {
        for (QLineEdit* champ : txtExcentricite_)
            champ->clear();
        txtElevation_->clear();
        option1_[0]->setChecked(true);
    }
    correctionsEnregistrees_ = true;
    emit correctionsRetablies();
}

bool frmSextant::cmdEnregistrer_Click()
{
    QString refus;
    int refuse = nombreExcentricites;
    const std::optional<FichierCorrections> valeurs =
        correctionsDepuisTextes(corrections(), txtElevation_->text(), sextant1() ? 0 : 1, &refus, &refuse);
    if (!valeurs) {
        messageSurChamp(refus + QStringLiteral(" :\nles corrections ne sont pas enregistrées."),
                        refuse < nombreExcentricites ? txtExcentricite_[refuse] : txtElevation_,
                        IconeMessage::Avertissement);
        return false;
    }
    QString erreur;
    // A data folder that cannot be made gives its own reason, not that of the missing file.
    if (!creerDossierData(&erreur) || !enregistrerCorrections(cheminCorrections(), *valeurs, &erreur)) {
        messageProgramme(messageEnregistrementImpossible(cheminCorrections(), erreur),
                                   BoutonsMessage::Ok, IconeMessage::Critique);
        return false;
    }
    // Each box shows what the file now holds and the list window computes
    // with: a table left empty 0.
    for (int i = 0; i < nombreExcentricites; ++i)
        if (lireCorrection(txtExcentricite_[i]->text()) != double(valeurs->excentricites[i]))
            txtExcentricite_[i]->setText(texteCorrection(valeurs->excentricites[i]));
    enregistrees_ = valeurs;
    correctionsEnregistrees_ = true;
    return true;
}

DecisionFermeture frmSextant::Form_QueryUnload(RaisonFermeture raison)
{
    retablirAuDechargement_ = false;
    if (correctionsEnregistrees_ || raison == RaisonFermeture::Code)
        return DecisionFermeture::Accord;
    const DecisionFermeture decision = demanderEnregistrement(
        QStringLiteral("Voulez-vous enregistrer les modifications\n avant de fermer la fenêtre Corrections ?"));
    // The main window's closing may yet be refused by another window: the
    // changes stay until then, and go with the program.
    retablirAuDechargement_ = decision == DecisionFermeture::Accord && raison == RaisonFermeture::CaseFermeture;
    return decision;
}

void frmSextant::Form_Unload()
{
    // No at the close box: the list window takes back what the fields held
    // before the changes, as after "Fermer".
    if (std::exchange(retablirAuDechargement_, false))
        retablir();
}

void frmSextant::cmdFermer_Click()
{
    switch (Form_QueryUnload(RaisonFermeture::CaseFermeture)) {
    case DecisionFermeture::Refus:
        return;
    case DecisionFermeture::AccordApresEnregistrement:
        if (!Form_EnregistrerAvantFermeture())
            return;  // a refused or failed save keeps the changes on screen
        break;
    case DecisionFermeture::Accord:
        // Answered No: the window stays loaded with what it held before the changes.
        retablirAuDechargement_ = false;
        if (!correctionsEnregistrees_)
            retablir();
        break;
    }
    registre().masquer(*this);
}

void frmSextant::modifie()
{
    correctionsEnregistrees_ = false;
}

void frmSextant::txtElevation_Change()
{
    modifie();
    placerVsb();
}

void frmSextant::placerVsb()
{
    // Blocked, or the bar would write its value back over the text being typed.
    const QSignalBlocker bloque(vsb_);
    vsb_->setValue(versEntier<int>(arrondiPair(lireNombre(txtElevation_->text()))).value_or(0));
}

void frmSextant::vsb_Change()
{
    txtElevation_->setText(QString::number(vsb_->value()));
}

