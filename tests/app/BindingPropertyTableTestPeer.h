#pragma once
// Follows the binding property table's record requests for tests.
#include "app/BindingPropertyTable.h"

#include <QStringList>

namespace Quorvane {

// Lists the name of every record requested while it lives.
class BindingPropertyTableTestPeer {
public:
    BindingPropertyTableTestPeer()
    {
        BindingPropertyTable::_onRequest = [this](const PropertyRecord& record) { _requests << record.Name; };
    }
    ~BindingPropertyTableTestPeer() { BindingPropertyTable::_onRequest = nullptr; }
    BindingPropertyTableTestPeer(const BindingPropertyTableTestPeer&) = delete;
    BindingPropertyTableTestPeer& operator=(const BindingPropertyTableTestPeer&) = delete;

    [[nodiscard]] const QStringList& Requests() const { return _requests; }

private:
    QStringList _requests;
};

} // namespace Quorvane
