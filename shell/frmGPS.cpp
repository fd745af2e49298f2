/*
 * Builds the GPS data window: a serial port set for the receiver, a one-second timer, a framed
 * grid of labelled fields for course, speed, latitude, longitude, date, time and time zone, two
 * hidden pictures, hidden status texts and a quit button. The constructor only creates and lays
 * out these objects. Nothing is connected, the port is not opened and the timer is not started, so
 * the fields stay empty. The port is the one object kept in a member, which port() hands out.
 */
#include "shell/frmGPS.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A longueurMax of zero or below leaves Qt's default maximum length; the value 2 caps the day,
// hour and minute fields at two characters.
QLineEdit* champ(QWidget* parent, const char* nom, int longueurMax = 0)
{
    auto* texte = new QLineEdit(parent);
    texte->setObjectName(QString::fromUtf8(nom));
    if (longueurMax > 0)
        texte->setMaxLength(longueurMax);
    return texte;
}

// The field is parented to the given widget but added to no layout, so it takes no room, and the
// text it holds is never seen.
QLineEdit* texteCache(QWidget* parent, const char* nom, const QString& contenu = QString())
{
    QLineEdit* texte = champ(parent, nom);
    texte->setText(contenu);
    texte->setVisible(false);
    return texte;
}

} // namespace

frmGPS::frmGPS()
{
    setObjectName(QStringLiteral("frmGPS"));
    definirEnfantMdi(false);
    setWindowTitle(QStringLiteral("DonnéesGPS"));
    // 5565 by 6525 units of 1/1440 inch.
    resize(371, 435);

    // Port 1 of the machine; the receiver talks NMEA 0183 at 4800 baud.
    GPS_ = new QSerialPort(this);
    GPS_->setObjectName(QStringLiteral("GPS"));
    GPS_->setPortName(QStringLiteral("ttyS0"));
    // 8 data bits, no parity, one stop bit and no flow control make the 8N1 framing that NMEA 0183
    // uses.
    GPS_->setBaudRate(QSerialPort::Baud4800);
    GPS_->setDataBits(QSerialPort::Data8);
    GPS_->setParity(QSerialPort::NoParity);
    GPS_->setStopBits(QSerialPort::OneStop);
    GPS_->setFlowControl(QSerialPort::NoFlowControl);

    // The interval is set but the timer is neither started nor connected, so it never fires.
    auto* Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    auto* disposition = new QVBoxLayout(this);
    auto* cadre = new QGroupBox(QStringLiteral("Données GPS"), this);
    cadre->setObjectName(QStringLiteral("Frame1"));
    disposition->addWidget(cadre);
    auto* grille = new QGridLayout(cadre);

    // Current grid row. The lambda captures it by reference, so each label lands on whatever row
    // the last ++rang moved to.
    int rang = 0;
    auto etiquette = [&](const QString& texte, int colonne) {
        grille->addWidget(new QLabel(texte, cadre), rang, colonne);
    };
    etiquette(QStringLiteral("Route"), 0);
    grille->addWidget(champ(cadre, "txtRoute"), rang, 1);
    ++rang;
    etiquette(QStringLiteral("Vitesse"), 0);
    grille->addWidget(champ(cadre, "txtVitesse"), rang, 1);
    etiquette(QStringLiteral("Noeuds"), 2);
    ++rang;
    etiquette(QStringLiteral("Latitude"), 0);
    grille->addWidget(champ(cadre, "txtLatDeg"), rang, 1);
    grille->addWidget(champ(cadre, "txtLatMinute"), rang, 2);
    grille->addWidget(champ(cadre, "txtLat"), rang, 3);
    ++rang;
    etiquette(QStringLiteral("Longitude"), 0);
    grille->addWidget(champ(cadre, "txtLongDeg"), rang, 1);
    grille->addWidget(champ(cadre, "txtLongMinute"), rang, 2);
    grille->addWidget(champ(cadre, "txtLong"), rang, 3);
    ++rang;
    etiquette(QStringLiteral("Date"), 0);
    grille->addWidget(champ(cadre, "txtJour", 2), rang, 1);
    grille->addWidget(champ(cadre, "txtMois"), rang, 2);
    grille->addWidget(champ(cadre, "txtAnnée"), rang, 3);
    ++rang;
    etiquette(QStringLiteral("Heure"), 0);
    grille->addWidget(champ(cadre, "txtHeure", 2), rang, 1);
    grille->addWidget(champ(cadre, "txtMinute", 2), rang, 2);
    grille->addWidget(champ(cadre, "txtSeconde"), rang, 3);
    ++rang;
    // The "H" and "M" captions sit in columns 1 and 2, under the hour and minute fields of the row
    // above.
    etiquette(QStringLiteral("H"), 1);
    etiquette(QStringLiteral("M"), 2);
    ++rang;
    etiquette(QStringLiteral("Fuseau horaire"), 0);
    grille->addWidget(champ(cadre, "txtHeureLocale"), rang, 1);
    etiquette(QStringLiteral("="), 2);
    grille->addWidget(champ(cadre, "txtFuseauLettre"), rang, 3);
    ++rang;
    // Both buttons share the parent cadre, so Qt's auto-exclusive radio buttons let only one be
    // checked. "Tco" starts checked.
    auto* Option2 = new QRadioButton(QStringLiteral("Tco"), cadre);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setChecked(true);
    auto* Option1 = new QRadioButton(QStringLiteral("Tcn"), cadre);
    Option1->setObjectName(QStringLiteral("Option1"));
    grille->addWidget(Option2, rang, 1);
    grille->addWidget(Option1, rang, 2);

    // Both pictures go into the outer layout below the frame but stay hidden.
    for (const char* nom : {"Image1", "Image2"}) {
        auto* image = new QLabel(this);
        image->setObjectName(QString::fromUtf8(nom));
        image->setVisible(false);
        disposition->addWidget(image);
    }
    // The returned pointers are dropped; the window owns these fields through their parent.
    texteCache(this, "Text1", QStringLiteral("Message NMEA"));
    texteCache(this, "Text2", QStringLiteral("Pas de message RMC"));
    texteCache(this, "Text3", QStringLiteral("Pas de message ZDA"));
    texteCache(this, "Text7", QStringLiteral("RECONFIGUREZ LE GPS!"));
    for (const char* nom : {"Text4", "Text5", "Text6", "Text8"})
        texteCache(this, nom);

    auto* btnFin = new QPushButton(QStringLiteral("&Quitter"), this);
    btnFin->setObjectName(QStringLiteral("btnFin"));
    disposition->addWidget(btnFin);
    // The timer and the button are wired to nothing: the window only holds its fields.
}
