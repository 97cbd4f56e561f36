// A platform plugin that is never loaded, only read: its metadata offers the platform
// "quorbintest" under a file name of its own, not the libqNAME.so that Qt gives its plugins.
#pragma once

#include <QObject>

class UnusualPlatform : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE "unusual.json")
};
