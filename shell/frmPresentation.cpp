/*
 * Draws and runs the about box. The constructor paints a banner and a compass rose at run time and
 * adds the version line, the fixed texts and a boxed "Close - Fermer" label watched by the box's
 * own event filter. It also starts a repeating 10-second timer. Every close request goes out
 * through the fermeture signal: from a timer tick when the auDemarrage callback answers true, from
 * a key that yields text, or from a release on the label. That release also creates a FinDuGeste
 * filter, so the rest of the click cannot reach the window beneath.
 */
#include "shell/frmPresentation.h"

#include "platform/dates.h"

#include <QDate>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

#ifndef SV_VERSION
// When the build defines neither macro, the version is "0" and the date is empty, so ligneVersion
// gives "Version 0 du ".
#define SV_VERSION "0"
#endif
#ifndef SV_BUILD_DATE
#define SV_BUILD_DATE ""
#endif

namespace {

// The object name is set only when one is given.
QLabel* ligne(QWidget* parent, const QString& texte, const QString& nom = QString())
{
    auto* label = new QLabel(texte, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    if (!nom.isEmpty())
        label->setObjectName(nom);
    return label;
}

// The rest of the gesture whose click closed the box (the second click of a
// double click) would press what the box uncovers: its presses, releases and
// double clicks go nowhere. Told by the events' own times, so that a program
// busy opening the list window does not let them through late.
class FinDuGeste : public QObject
{
public:
    // The application object is the parent, so the filter outlives the box. It holds mouse events
    // stamped from instant up to instant plus the double-click interval, in milliseconds, and
    // deletes itself one second after that. For example, with a 400 ms interval it holds events
    // stamped up to 400 ms after the click and is gone 1400 ms after it starts.
    explicit FinDuGeste(quint64 instant)
        : QObject(QCoreApplication::instance()), debut_(instant),
          fin_(instant + quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()))
    {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1000, this,
                           &QObject::deleteLater);
    }

protected:
    // Installed on the application, this sees every event. Anything that is not a mouse press,
    // release or double click passes untouched.
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        const QEvent::Type type = evenement->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick)
            return false;
        // The release of a press held back is held back too, even a late one.
        if (type == QEvent::MouseButtonRelease && pressions_ > 0) {
            --pressions_;
            return true;
        }
        const quint64 instant = static_cast<QMouseEvent*>(evenement)->timestamp();
        // Events older than the closing release, or later than the double-click interval, pass.
        if (instant < debut_ || instant > fin_)
            return false;
        // Each press held back is counted, so its matching release is swallowed as well, even
        // after fin_.
        if (type == QEvent::MouseButtonPress)
            ++pressions_;
        return true;
    }

private:
    quint64 debut_;
    quint64 fin_;
    int pressions_ = 0;
};

} // namespace

// SV_BUILD_DATE must be in ISO form (YYYY-MM-DD). Anything else, the empty default included,
// leaves the date part blank.
QString ligneVersion()
{
    const QDate date = QDate::fromString(QStringLiteral(SV_BUILD_DATE), Qt::ISODate);
    const QString texteDate = date.isValid() ? texteDateCourte(versDateValeur(QDateTime(date, QTime(0, 0))))
                                             : QString();
    return QStringLiteral("Version %1 du %2").arg(QStringLiteral(SV_VERSION), texteDate);
}

// For a 64-pixel banner the horizon sits at 0.72 × 64 = 46.08 px, with the sky gradient above it
// and the sea gradient below.
QPixmap dessinerBandeau(const QSize& taille)
{
    QPixmap image(taille);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double horizon = taille.height() * 0.72;
    QLinearGradient ciel(0, 0, 0, horizon);
    ciel.setColorAt(0, QColor(8, 14, 48));
    ciel.setColorAt(1, QColor(70, 96, 160));
    p.fillRect(QRectF(0, 0, taille.width(), horizon), ciel);
    QLinearGradient mer(0, horizon, 0, taille.height());
    mer.setColorAt(0, QColor(20, 50, 90));
    mer.setColorAt(1, QColor(5, 20, 40));
    p.fillRect(QRectF(0, horizon, taille.width(), taille.height() - horizon), mer);
    // A fixed scatter of stars, so the banner is the same at every start.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 230));
    unsigned graine = 12345;
    // This is a linear congruential generator; unsigned arithmetic wraps modulo 2^32. Each star
    // takes two steps: x comes from the first, y and the radius from the second. The radius is
    // 0.6, 1.1 or 1.6 px, and y stays at least 4 px above the horizon line.
    for (int i = 0; i < 60; ++i) {
        graine = graine * 1103515245u + 12345u;
        const double x = (graine >> 8) % 10000 / 10000.0 * taille.width();
        graine = graine * 1103515245u + 12345u;
        const double y = (graine >> 8) % 10000 / 10000.0 * (horizon - 4);
        const double r = 0.6 + ((graine >> 4) % 3) * 0.5;
        p.drawEllipse(QPointF(x, y), r, r);
    }
    p.setPen(QPen(QColor(200, 210, 230), 1));
    p.drawLine(QPointF(0, horizon), QPointF(taille.width(), horizon));
    return image;
}

// The disc's radius is 45% of the side, e.g. 49.5 px for the 110-pixel picture.
QPixmap dessinerImageCarree(int cote)
{
    QPixmap image(cote, cote);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(cote / 2.0, cote / 2.0);
    const double rayon = cote * 0.45;
    QRadialGradient fond(centre, rayon);
    fond.setColorAt(0, QColor(250, 245, 225));
    fond.setColorAt(1, QColor(215, 200, 160));
    p.setBrush(fond);
    p.setPen(QPen(QColor(90, 60, 30), 2));
    p.drawEllipse(centre, rayon, rayon);
    // Compass rose: eight points, the cardinal ones longer.
    for (int i = 0; i < 8; ++i) {
        // The angle runs clockwise from north: x uses the sine and y subtracts the cosine, because
        // screen y grows downward. Even i gives the longer cardinal points (0.95 against 0.6 of
        // the radius), and i = 0, pointing up, is painted red.
        const double angle = qDegreesToRadians(45.0 * i);
        const double longueur = (i % 2 == 0 ? 0.95 : 0.6) * rayon;
        const double demi = 0.12 * rayon;
        const QPointF pointe(centre.x() + longueur * std::sin(angle), centre.y() - longueur * std::cos(angle));
        // These are the kite's two base corners, 0.12 of the radius to each side, square to the
        // point's direction.
        const QPointF gauche(centre.x() + demi * std::sin(angle - M_PI_2), centre.y() - demi * std::cos(angle - M_PI_2));
        const QPointF droite(centre.x() + demi * std::sin(angle + M_PI_2), centre.y() - demi * std::cos(angle + M_PI_2));
        QPainterPath branche;
        branche.moveTo(centre);
        branche.lineTo(gauche);
        branche.lineTo(pointe);
        branche.lineTo(droite);
        branche.closeSubpath();
        p.setBrush(i == 0 ? QColor(160, 20, 20) : QColor(40, 50, 90));
        p.setPen(QPen(QColor(20, 20, 20), 1));
        p.drawPath(branche);
    }
    // A gold hub covers the spot where the eight branches meet.
    p.setBrush(QColor(230, 190, 60));
    p.drawEllipse(centre, rayon * 0.08, rayon * 0.08);
    return image;
}

// The callback is stored as given. An empty one, the default, means the timer never closes the
// box.
frmPresentation::frmPresentation(std::function<bool()> auDemarrage) : auDemarrage_(std::move(auDemarrage))
{
    setObjectName(QStringLiteral("frmPresentation"));
    definirEnfantMdi(false);
    // A tool window stays out of the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Stellavigant"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    // 7095 by 5115 units of 1/1440 inch.
    setFixedSize(473, 341);

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(8, 8, 8, 8);
    disposition->setSpacing(4);

    auto* bandeau = new QLabel(this);
    bandeau->setObjectName(QStringLiteral("Picture1"));
    bandeau->setFixedHeight(64);
    // 457 is the fixed width 473 less the 8-pixel margins on both sides. The title is painted into
    // the pixmap itself rather than laid over it.
    QPixmap imageBandeau = dessinerBandeau(QSize(457, 64));
    {
        QPainter p(&imageBandeau);
        QFont police(QStringLiteral("Times New Roman"));
        police.setPointSizeF(27.75);
        police.setItalic(true);
        p.setFont(police);
        p.setPen(Qt::white);
        p.drawText(imageBandeau.rect(), Qt::AlignCenter, QStringLiteral("Stellavigant"));
    }
    bandeau->setPixmap(imageBandeau);
    disposition->addWidget(bandeau);

    auto* milieu = new QHBoxLayout;
    auto* carre = new QLabel(this);
    carre->setObjectName(QStringLiteral("Image1"));
    carre->setPixmap(dessinerImageCarree(110));
    milieu->addWidget(carre, 0, Qt::AlignTop);

    auto* textes = new QVBoxLayout;
    QLabel* version = ligne(this, ligneVersion(), QStringLiteral("lblVersion"));
    QFont policeVersion = version->font();
    policeVersion.setPointSize(12);
    policeVersion.setBold(true);
    version->setFont(policeVersion);
    version->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    textes->addWidget(version);
    textes->addWidget(ligne(this, QStringLiteral("N'hésitez pas à envoyer vos commentaires")));
    textes->addWidget(ligne(this, QStringLiteral("Dans le menu \"?\", cliquez sur \"Démonstration\".")));
    textes->addWidget(ligne(this, QStringLiteral("Please send your comments, you will get an answer.")));
    textes->addWidget(ligne(this, QStringLiteral("In the menu \"?\", click on \"Show me\"")));
    milieu->addLayout(textes, 1);
    disposition->addLayout(milieu, 1);

    Label6_ = ligne(this, QStringLiteral("Close - Fermer"), QStringLiteral("Label6"));
    QFont policeFermer = Label6_->font();
    policeFermer.setPointSize(12);
    Label6_->setFont(policeFermer);
    Label6_->setFrameShape(QFrame::Box);
    Label6_->setCursor(Qt::PointingHandCursor);
    Label6_->installEventFilter(this);
    disposition->addWidget(Label6_, 0, Qt::AlignHCenter);

    // The timer repeats every 10 s from construction for as long as the box exists. Each tick asks
    // the callback again.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(10000);
    connect(Timer1_, &QTimer::timeout, this, &frmPresentation::Timer1_Timer);
    Timer1_->start();
}

// Centres the box on the screen's available area, which excludes task bars. Without a screen the
// position is left as it is.
void frmPresentation::Form_Load()
{
    if (const QScreen* ecran = screen())
        move(ecran->availableGeometry().center() - rect().center());
}

void frmPresentation::Timer1_Timer()
{
    // Only the start-up's box closes by itself.
    if (auDemarrage_ && auDemarrage_())
        emit fermeture();
}

void frmPresentation::keyPressEvent(QKeyEvent* event)
{
    // Any key that gives a character, Escape and Enter included.
    if (!event->text().isEmpty()) {
        emit fermeture();
        return;
    }
    // Keys that yield no text, such as Shift alone, go to the base class.
    Fenetre::keyPressEvent(event);
}

bool frmPresentation::eventFilter(QObject* objet, QEvent* event)
{
    // The filter acts on the release, so the press is already over. The filter created here takes
    // the release's own timestamp, so only what follows it in the same gesture is held back.
    // Returning true keeps the release from the label.
    if (objet == Label6_ && event->type() == QEvent::MouseButtonRelease) {
        new FinDuGeste(static_cast<QMouseEvent*>(event)->timestamp());
        emit fermeture();
        return true;
    }
    return Fenetre::eventFilter(objet, event);
}
