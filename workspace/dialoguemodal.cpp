/*
 * Builds the base of the logbook's modal dialogs and the helpers their forms share. Enter runs the
 * subclass's accepter(), while Escape and the window close both cancel; the tag is set before
 * fermer() hides the window. The helpers build named controls, fill the date and time fields from
 * the program clock and read them back into a logbook point.
 */
#include "workspace/dialoguemodal.h"

#include "ephemeris/temps.h"
#include "platform/dates.h"
#include "platform/nombres.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

DialogueModal::DialogueModal()
{
    definirEnfantMdi(false);
    definirMasqueeParFermer(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void DialogueModal::afficherModal()
{
    registre().afficherModal(*this);
}

void DialogueModal::annuler()
{
    // Set before fermer(), so the caller of afficherModal finds the answer once it returns.
    tag_.clear();
    fermer();
}

void DialogueModal::repondreOk()
{
    tag_ = QStringLiteral("ok");
    fermer();
}

void DialogueModal::keyPressEvent(QKeyEvent* evenement)
{
    switch (evenement->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accepter();
        return;
    case Qt::Key_Escape:
        annuler();
        return;
    default:
        Fenetre::keyPressEvent(evenement);
    }
}

void DialogueModal::closeEvent(QCloseEvent* evenement)
{
    // Ignored so that Qt does not close the window itself; annuler() hides it with an empty tag.
    evenement->ignore();
    annuler();
}

TypePointJournal pointDesChamps(qint16 source, double latitude, double longitude, const QLineEdit* date,
                                const QLineEdit* heure, const QLineEdit* minute, const QComboBox* fuseau)
{
    // An unreadable date becomes date value 0, and int() cuts the hour and minute toward zero.
    return pointJournal(source, latitude, longitude, lireDate(date->text()).value_or(0),
                        int(lireNombre(heure->text())), int(lireNombre(minute->text())),
                        qint16(fuseau->currentData().toInt()));
}

void remplirDepuisHorloge(QLineEdit* date, QLineEdit* heure, QLineEdit* minute, QComboBox* fuseau)
{
    // One reading of the clock feeds every field, so all of them come from the same instant.
    const QDateTime maintenant = depuisDateValeur(heureBord());
    date->setText(texteDateCourte(versDateValeur(maintenant)));
    heure->setText(QString::number(maintenant.time().hour()));
    minute->setText(QString::number(maintenant.time().minute()));
    fuseau->setCurrentIndex(indexFuseau());
}

QLabel* etiquetteNommee(QWidget* parent, const QString& texte, const QString& nom)
{
    auto* etiquette = new QLabel(texte, parent);
    etiquette->setObjectName(nom);
    return etiquette;
}

QLineEdit* boiteNommee(QWidget* parent, const QString& nom, int longueur, const QString& bulle)
{
    auto* boite = new QLineEdit(parent);
    boite->setObjectName(nom);
    boite->setMaxLength(longueur);
    boite->setToolTip(bulle);
    const QFontMetrics mesure(boite->font());
    // For longueur 10, the width of eleven zeros plus 12 pixels.
    boite->setFixedWidth(mesure.horizontalAdvance(QString(longueur + 1, u'0')) + 12);
    return boite;
}

QComboBox* listeNommee(QWidget* parent, const QString& nom, const QStringList& entrees)
{
    auto* liste = new QComboBox(parent);
    liste->setObjectName(nom);
    liste->addItems(entrees);
    return liste;
}

int longueurBoiteDate()
{
    // 28 December has a two-digit day and month, so its text has the full length of the user's
    // date form.
    const QString exemple = texteDateCourte(versDateValeur(QDateTime(QDate(2026, 12, 28), QTime(0, 0))));
    return qMax(10, int(exemple.size()));
}
