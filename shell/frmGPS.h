#pragma once
#include "platform/fenetres.h"

class QSerialPort;

// The GPS receiver's window. Dormant: loaded hidden at the end of the start-up,
// never shown; its port is configured but never opened and no sentence is read.
class frmGPS : public Fenetre
{
    Q_OBJECT
public:
    frmGPS();

    QSerialPort* port() const { return GPS_; }

private:
    QSerialPort* GPS_;
};
