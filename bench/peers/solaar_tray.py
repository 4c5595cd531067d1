# Starts Solaar with its tray icon shown in an XEmbed tray such as trayer, for the side-by-side
# figures. Two things keep the icon out of such a panel otherwise: Solaar prefers the
# AppIndicator library, which talks to a StatusNotifier host that trayer is not, and it hides
# its icon while no Logitech receiver is attached, which is the case on a test machine.
# Solaar's own Gtk.StatusIcon path (the one it takes where the indicator library is missing)
# is used, and the icon stays visible as it would with a device; the figures are therefore
# those of Solaar with no device to read, a lower bound of its real start.
# Usage: /usr/bin/python3 bench/peers/solaar_tray.py [SOLAAR ARGUMENTS]
import sys

import gi

_require_version = gi.require_version


def _without_indicator(namespace, version):
    if namespace in ("AyatanaAppIndicator3", "AppIndicator3"):
        raise ValueError(namespace)
    return _require_version(namespace, version)


gi.require_version = _without_indicator
sys.path.insert(0, "/usr/share/solaar/lib")
sys.argv = ["solaar"] + sys.argv[1:]

import solaar.ui.tray as tray  # noqa: E402

tray._hide = lambda icon: None

import solaar.gtk  # noqa: E402

solaar.gtk.main()
