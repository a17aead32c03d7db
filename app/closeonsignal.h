#pragma once

class QWidget;

// TERM, INT and HUP close the widget the way its quit button does, so the
// engine is stopped and the settings saved when the session ends or the
// phone screen goes away.
void closeOnSignals(QWidget* widget);
