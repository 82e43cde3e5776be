"""beremiz_st.py BEREMIZ PROJECT_XML OUT_ST: opens a PLCopen XML project with
the project controller of the Beremiz source tree at BEREMIZ, headless, and
writes the Structured Text its program generator makes of it. OpenPLC
Editor's folder `editor` is such a tree: it keeps Beremiz's controller,
generator and stand-in for wx.

Exit 0 when the project loads and the generator reports no error, 1 (with
the messages) otherwise. Run with Debian's python3 and python3-lxml."""
import os
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: beremiz_st.py BEREMIZ PROJECT_XML OUT_ST")
    beremiz, project, out = (os.path.abspath(path) for path in sys.argv[1:])
    sys.path.insert(0, beremiz)
    os.chdir(beremiz)  # the controller finds its schemas and libraries from here
    import fake_wx  # stands in for wx, as Beremiz's own command line does

    # The tooltip widgets the graphics constants import with them: only the
    # window uses them.
    for name, members in [("controls", []),
                          ("controls.CustomToolTip",
                           ["CustomToolTip", ("TOOLTIP_WAIT_PERIOD", 0.5)])]:
        sys.modules[name] = fake_wx.FakeModule(name, members)
    from PLCControler import PLCControler

    controller = PLCControler()
    error = controller.OpenXMLFile(project)
    if error:
        sys.exit("loading %s: %s" % (project, error))
    _, errors, warnings = controller.GenerateProgram(out)
    for warning in warnings:
        print("warning: %s" % warning, file=sys.stderr)
    if errors:
        sys.exit("generating %s: %s" % (out, "; ".join(str(e) for e in errors)))


main()
