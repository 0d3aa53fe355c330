// A record a screen holds from the server and replaces both by reading it again and by saving it.
//
// A read's reply can land after a save made while it was out: it then tells what the server held
// before, and taking it would put the old values back on screen, unmarked, and send them again with the
// next save made from anywhere (a tourist tax typed as 1500, saved, then shown and sent back as 1000).
// So every read takes a ticket when it is asked, and its reply replaces the record only when no write
// began or ended since, and none is still out: a reply that lands after one is dropped, and the record
// stays what the last write stored. A write counts whatever its end (a refused or lost one may still
// have been stored): only a read asked after it tells what the server holds.
//
//     const HeldRecord<ConfigHotel>::Ticket demande = _config.ticket();
//     const std::optional<ConfigHotel> lue = co_await _service.lireConfig();
//     if (self && lue && self->_config.take(demande, *lue)) ... // shown
//
//     _config.beginWrite();
//     const bool fait = co_await _service.sauvegarderConfig(record);
//     if (self) self->_config.endWrite(fait ? std::optional(record) : std::nullopt);
//
// A page that shows the record and is edited in place applies the same rule to its edits
// (SettingsPage::edition()): a reply asked before the user's last keystroke does not replace it either.
#pragma once

#include <QtGlobal>

#include <optional>
#include <utility>

template <typename T> class HeldRecord
{
public:
    using Ticket = quint64;

    const std::optional<T> &value() const { return _value; }
    bool has_value() const { return _value.has_value(); }
    const T &operator*() const { return *_value; }
    const T *operator->() const { return &*_value; }

    // What a read takes when it is asked.
    Ticket ticket() const { return _generation; }
    // Whether a reply to a read asked with this ticket may still replace the record.
    bool current(Ticket asked) const { return asked == _generation && _writes == 0; }

    // A read's reply: replaces the record when it is still current; gives whether it did.
    bool take(Ticket asked, T read)
    {
        if (!current(asked))
            return false;
        _value = std::move(read);
        return true;
    }

    // What a read hands back when the caller keeps its ticket with its reply (nothing when it failed).
    struct Read
    {
        Ticket asked = 0;
        std::optional<T> value;
    };
    bool take(Read read) { return read.value && take(read.asked, std::move(*read.value)); }

    // A write of the record goes out: every read out now is older than what it may store.
    void beginWrite()
    {
        ++_generation;
        ++_writes;
    }
    // The write came back; stored is what the server took, when it said so.
    void endWrite(std::optional<T> stored = std::nullopt)
    {
        ++_generation;
        if (_writes > 0)
            --_writes;
        if (stored)
            _value = std::move(stored);
    }

private:
    std::optional<T> _value;
    Ticket _generation = 0;
    int _writes = 0;
};
