/*
 * Builds and runs the logbook's point dialog, which serves both for a point keyed in and for a
 * change to an existing one. The caller picks preparerAjoutPoint or preparerModificationPoint;
 * each fills the fields, then blocks in afficherModal. When it returns, the caller tests tag()
 * and, only on "ok", reads the point through recupererLesInfo. cmdOK_Click checks the hour, then
 * the coordinates, then the date, and answers "ok" only when all three pass.
 */
#include "logbook/frmAjouterSaisi.h"

#include "controls/apparence.h"
#include "controls/controlessaisie.h"
#include "navigation/CalculsEstime.h"
#include "platform/dates.h"
#include "texts/saisie.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString bulleMinutes = QStringLiteral("Minutes au format mm.dd");

} // namespace

frmAjouterSaisi::frmAjouterSaisi()
{
    setObjectName(QStringLiteral("frmAjouterSaisi"));
    setWindowTitle(QStringLiteral("Ajouter un point"));
    appliquerFondNoir(this);

    auto option = [this](const QString& texte, const char* nom) {
        auto* o = new QRadioButton(texte, this);
        o->setObjectName(QString::fromLatin1(nom));
        return o;
    };
    optAstro_ = option(QStringLiteral("Astro"), "optAstro");
    optEstime_ = option(QStringLiteral("Estimé"), "optEstime");
    optSaisi_ = option(QStringLiteral("Autre"), "optSaisi");
    optGPS_ = option(QStringLiteral("GPS"), "optGPS");
    // The GPS option stays hidden but still counts: preparerModificationPoint checks it for a GPS
    // point, so that source survives the change.
    optGPS_->hide();

    txtLatDegre_ = boiteNommee(this, QStringLiteral("txtLatDegre"), 2, QStringLiteral("Degrés de 00 à 89"));
    txtLatMinute_ = boiteNommee(this, QStringLiteral("txtLatMinute"), 5, bulleMinutes);
    cboLat_ = listeNommee(this, QStringLiteral("cboLat"), {QStringLiteral("N"), QStringLiteral("S")});
    txtLongDegre_ = boiteNommee(this, QStringLiteral("txtLongDegre"), 3, QStringLiteral("Degrés de 000 à 180"));
    txtLongMinute_ = boiteNommee(this, QStringLiteral("txtLongMinute"), 5, bulleMinutes);
    cboLong_ = listeNommee(this, QStringLiteral("cboLong"), {QStringLiteral("E"), QStringLiteral("W")});
    instant_ = construireChampsDate(this);
    instant_.date->setToolTip(QStringLiteral("Date au format ") + formeDateCourte());
    instant_.heure->setToolTip(QStringLiteral("Heure de 00 à 24"));
    instant_.minute->setToolTip(QStringLiteral("Minutes de 00 à 59"));
    QPushButton* cmdOk = bouton(this, QStringLiteral("cmdOk"), QStringLiteral("&Bien"), RoleBouton::Valider);
    QPushButton* cmdAnnuler = bouton(this, QStringLiteral("cmdAnnuler"), QStringLiteral("&Annuler"), RoleBouton::Abandon);

    auto* grille = new QGridLayout(this);
    grille->setSizeConstraint(QLayout::SetFixedSize);
    auto* sources = new QHBoxLayout;
    sources->addWidget(texteNomme(this, QStringLiteral("Source :"), QStringLiteral("Label1")));
    for (QRadioButton* o : {optAstro_, optEstime_, optSaisi_, optGPS_})
        sources->addWidget(o);
    sources->addStretch();
    // The top row spans 14 columns: the thirteen widgets of row 2, plus the spacer column 13.
    grille->addLayout(sources, 0, 0, 1, 14);

    // Captions above their fields, one line from the latitude to the zone.
    grille->addWidget(texteNomme(this, QStringLiteral("Latitude"), QStringLiteral("Label2")), 1, 0, 1, 4);
    grille->addWidget(texteNomme(this, QStringLiteral("Longitude"), QStringLiteral("Label3")), 1, 4, 1, 4);
    grille->addWidget(texteNomme(this, QStringLiteral("Date"), QStringLiteral("Label4")), 1, 8);
    grille->addWidget(texteNomme(this, QStringLiteral("Heure"), QStringLiteral("Label5")), 1, 9, 1, 3);
    // ajouter places widgets left to right on row 2. Their order here fixes their columns, which
    // must match the captions' spans above (Longitude over 4 to 7, Heure over 9 to 11).
    int colonne = 0;
    auto ajouter = [&](QWidget* w) { grille->addWidget(w, 2, colonne++); };
    ajouter(txtLatDegre_);
    ajouter(texteNomme(this, QStringLiteral("°"), QStringLiteral("Label6")));
    ajouter(txtLatMinute_);
    ajouter(cboLat_);
    ajouter(txtLongDegre_);
    ajouter(texteNomme(this, QStringLiteral("°"), QStringLiteral("Label7")));
    ajouter(txtLongMinute_);
    ajouter(cboLong_);
    ajouter(instant_.date);
    ajouter(instant_.heure);
    ajouter(texteNomme(this, QStringLiteral("h"), QStringLiteral("Label8")));
    ajouter(instant_.minute);
    ajouter(instant_.fuseau);
    // Column 13 holds nothing; its minimum width leaves a margin after the zone list.
    grille->setColumnMinimumWidth(13, 12);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(cmdOk);
    boutons->addWidget(cmdAnnuler);
    grille->addLayout(boutons, 3, 0, 1, 14);

    // The ring of the arrows runs from the latitude to the zone and back; full
    // boxes move on to the next field.
    auto* clavier = new ClavierSaisie(this);
    // The fields named after each control are its neighbours in the ring. The date sits between
    // cboLong_ and the hour, and the zone between the minute and txtLatDegre_, which closes the
    // ring.
    clavier->position(controlesPosition(), instant_.fuseau, instant_.date);
    clavier->champ(instant_.date, nullptr, longueurBoiteDate(), cboLong_, instant_.heure);
    clavier->heureMinute(instant_, true);
    clavier->liste(instant_.fuseau, instant_.minute, txtLatDegre_);
    definirBoutonsClavier(cmdOk, cmdAnnuler);

    connect(cmdOk, &QPushButton::clicked, this, &frmAjouterSaisi::cmdOK_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmAjouterSaisi::cmdAnnuler_Click);
}

void frmAjouterSaisi::Form_Load()
{
    // The zone list starts on its first entry; for a new point, remplirHeureBord in
    // preparerAjoutPoint then sets the current zone.
    instant_.fuseau->setCurrentIndex(0);
}

void frmAjouterSaisi::preparerAjoutPoint()
{
    instant_.fuseau->setEnabled(true);
    remplirHeureBord(instant_);
    setWindowTitle(QStringLiteral("Ajouter un point"));
    // Only the source is reset. After a change, the coordinates therefore still hold that point's
    // position.
    optSaisi_->setChecked(true);
    afficherModal();
}

void frmAjouterSaisi::preparerModificationPoint(const TypePointJournal& point)
{
    // Any source other than these three, SourceSaisi included, checks Autre.
    switch (point.source) {
    case SourceEstime: optEstime_->setChecked(true); break;
    case SourceAstro: optAstro_->setChecked(true); break;
    case SourceGPS: optGPS_->setChecked(true); break;
    default: optSaisi_->setChecked(true); break;
    }
    const ChampsPosition position = champsPosition({point.latitude, point.longitude});
    txtLatDegre_->setText(position.latitudeDegres);
    txtLatMinute_->setText(position.latitudeMinutes);
    cboLat_->setCurrentText(position.latitudeHemisphere);
    txtLongDegre_->setText(position.longitudeDegres);
    txtLongMinute_->setText(position.longitudeMinutes);
    cboLong_->setCurrentText(position.longitudeHemisphere);
    instant_.date->setText(texteDateCourte(point.date));
    // The first two characters of point.heure are the hour and the next two the minute: "0730"
    // gives "07" and "30".
    instant_.heure->setText(point.heure.left(2));
    instant_.minute->setText(point.heure.mid(2, 2));
    setWindowTitle(QStringLiteral("Modifier un point"));
    // findData gives -1 for a zone not in the list, which leaves the list with no selection.
    instant_.fuseau->setCurrentIndex(instant_.fuseau->findData(int(point.fuseau)));
    afficherModal();
}

ControlesPosition frmAjouterSaisi::controlesPosition()
{
    return {txtLatDegre_, txtLatMinute_, cboLat_, txtLongDegre_, txtLongMinute_, cboLong_};
}

TypePointJournal frmAjouterSaisi::recupererLesInfo()
{
    const TypePosition position = positionSaisie(controlesPosition());
    // SourceSaisi stays when none of the other three options is checked.
    qint16 source = SourceSaisi;
    if (optEstime_->isChecked())
        source = SourceEstime;
    else if (optGPS_->isChecked())
        source = SourceGPS;
    else if (optAstro_->isChecked())
        source = SourceAstro;
    return pointDesChamps(source, position.latitude, position.longitude, instant_);
}

void frmAjouterSaisi::cmdOK_Click()
{
    // The first check that fails ends the click, and the dialog stays open. Unlike
    // frmDateHeureEstime, the later checks do not run.
    if (!heureCorrecte(instant_.heure, instant_.minute))
        return;
    if (!coordonneesCorrectes(txtLatDegre_, txtLatMinute_, txtLongDegre_, txtLongMinute_))
        return;
    if (!dateJournalCorrecte(instant_.date))
        return;
    repondreOk();
}
