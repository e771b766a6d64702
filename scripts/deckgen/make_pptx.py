#!/usr/bin/env python3
"""Writes a PowerPoint 2007+ presentation (.pptx) from a deck description
(see deckdesc.py).

    make_pptx.py DECK.json OUT.pptx

One master, one layout, one theme; each slide's shapes go into its spTree in
the order given (that order is the z-order). Placeholders carry their own
position, so nothing depends on inheriting geometry from the layout. Later
"edits" in the description are applied first: a .pptx has no saved history.
Zip entries get a fixed date so that regenerating gives identical bytes.
"""

import sys
import zipfile
from xml.sax.saxutils import escape

import deckdesc

EMU_PER_POINT = 12700
NS = ('xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
      'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
      'xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"')
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
CT = "application/vnd.openxmlformats-officedocument.presentationml"
XML_HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
FIXED_DATE = (2024, 1, 1, 0, 0, 0)


def emu(points):
    return int(round(points * EMU_PER_POINT))


def xfrm(box, tag="a:xfrm", child=False):
    x, y, w, h = (emu(v) for v in box)
    inner = '<a:off x="%d" y="%d"/><a:ext cx="%d" cy="%d"/>' % (x, y, w, h)
    if child:  # a group's child space equals its own: members keep slide coordinates
        inner += '<a:chOff x="%d" y="%d"/><a:chExt cx="%d" cy="%d"/>' % (x, y, w, h)
    return "<%s>%s</%s>" % (tag, inner, tag)


def paragraphs(text):
    """Text -> <a:p> elements: "\\r" ends a paragraph, "\\u000b" is <a:br/>."""
    out = []
    for para in text.split("\r"):
        pieces = para.split("\x0b")
        runs = []
        for i, piece in enumerate(pieces):
            if i:
                runs.append('<a:br><a:rPr lang="zh-CN"/></a:br>')
            if piece:
                runs.append('<a:r><a:rPr lang="zh-CN" altLang="en-US"/><a:t>%s</a:t></a:r>'
                            % escape(piece))
        out.append("<a:p>%s</a:p>" % "".join(runs))
    return "".join(out)


def tx_body(text, tag="p:txBody"):
    return '<%s><a:bodyPr wrap="square"/><a:lstStyle/>%s</%s>' % (tag, paragraphs(text), tag)


class SlideWriter:
    def __init__(self, slide):
        self.slide = slide
        self.ids = deckdesc.creation_ids(slide)
        self.has_picture = False

    def nv(self, shape, default_name):
        sid = self.ids[id(shape)] + 1  # id 1 is the spTree itself
        name = shape.get("name", "%s %d" % (default_name, sid))
        return '<p:cNvPr id="%d" name="%s"/>' % (sid, escape(name, {'"': "&quot;"}))

    def shape(self, shape):
        kind = shape["kind"]
        box = deckdesc.box_of(shape, self.slide)
        if kind in deckdesc.PLACEHOLDER_KINDS:
            centred = deckdesc.has_subtitle(self.slide)
            ph = {"title": '<p:ph type="ctrTitle"/>' if centred else '<p:ph type="title"/>',
                  "subtitle": '<p:ph type="subTitle" idx="1"/>',
                  "body": '<p:ph idx="1"/>'}[kind]
            return ('<p:sp><p:nvSpPr>%s<p:cNvSpPr><a:spLocks noGrp="1"/></p:cNvSpPr>'
                    '<p:nvPr>%s</p:nvPr></p:nvSpPr><p:spPr>%s</p:spPr>%s</p:sp>'
                    % (self.nv(shape, kind.capitalize()), ph, xfrm(box),
                       tx_body(shape.get("text", ""))))
        if kind in ("textbox", "rect"):
            is_box = kind == "textbox"
            look = ('<a:noFill/>' if is_box else
                    '<a:solidFill><a:srgbClr val="DDEEFF"/></a:solidFill>'
                    '<a:ln w="12700"><a:solidFill><a:srgbClr val="003366"/></a:solidFill></a:ln>')
            body = tx_body(shape.get("text", "")) if (is_box or "text" in shape) else ""
            return ('<p:sp><p:nvSpPr>%s<p:cNvSpPr%s/><p:nvPr/></p:nvSpPr>'
                    '<p:spPr>%s<a:prstGeom prst="rect"><a:avLst/></a:prstGeom>%s</p:spPr>%s</p:sp>'
                    % (self.nv(shape, "TextBox" if is_box else "Rectangle"),
                       ' txBox="1"' if is_box else "", xfrm(box), look, body))
        if kind == "picture":
            self.has_picture = True
            return ('<p:pic><p:nvPicPr>%s<p:cNvPicPr><a:picLocks noChangeAspect="1"/></p:cNvPicPr>'
                    '<p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed="rId2"/>'
                    '<a:stretch><a:fillRect/></a:stretch></p:blipFill>'
                    '<p:spPr>%s<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr></p:pic>'
                    % (self.nv(shape, "Picture"), xfrm(box)))
        if kind == "line":
            return ('<p:cxnSp><p:nvCxnSpPr>%s<p:cNvCxnSpPr/><p:nvPr/></p:nvCxnSpPr>'
                    '<p:spPr>%s<a:prstGeom prst="line"><a:avLst/></a:prstGeom>'
                    '<a:ln w="19050"><a:solidFill><a:srgbClr val="336699"/></a:solidFill></a:ln>'
                    '</p:spPr></p:cxnSp>' % (self.nv(shape, "Line"), xfrm(box)))
        if kind == "group":
            members = "".join(self.shape(m) for m in shape["members"])
            return ('<p:grpSp><p:nvGrpSpPr>%s<p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>'
                    '<p:grpSpPr>%s</p:grpSpPr>%s</p:grpSp>'
                    % (self.nv(shape, "Group"), xfrm(box, child=True), members))
        return self.table(shape, box)

    def table(self, shape, box):
        rows = shape["rows"]
        col_w = emu(box[2]) // len(rows[0])
        row_h = emu(box[3]) // len(rows)
        grid = "".join('<a:gridCol w="%d"/>' % col_w for _ in rows[0])
        body = "".join(
            '<a:tr h="%d">%s</a:tr>' % (row_h, "".join(
                '<a:tc>%s<a:tcPr/></a:tc>' % tx_body(cell, "a:txBody") for cell in row))
            for row in rows)
        return ('<p:graphicFrame><p:nvGraphicFramePr>%s<p:cNvGraphicFramePr>'
                '<a:graphicFrameLocks noGrp="1"/></p:cNvGraphicFramePr><p:nvPr/></p:nvGraphicFramePr>'
                '%s<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/table">'
                '<a:tbl><a:tblPr firstRow="1" bandRow="1"/><a:tblGrid>%s</a:tblGrid>%s</a:tbl>'
                '</a:graphicData></a:graphic></p:graphicFrame>'
                % (self.nv(shape, "Table"), xfrm(box, "p:xfrm"), grid, body))

    def xml(self):
        shapes = "".join(self.shape(s) for s in self.slide)
        return (XML_HEAD + '<p:sld %s><p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/>'
                '<p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>%s</p:spTree></p:cSld>'
                '<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>' % (NS, shapes))


def rels(*items):
    return (XML_HEAD + '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            + "".join('<Relationship Id="%s" Type="%s" Target="%s"/>' % i for i in items)
            + "</Relationships>")


def empty_tree():
    return ('<p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/>'
            '</p:nvGrpSpPr><p:grpSpPr/></p:spTree></p:cSld>')


MASTER = (XML_HEAD + '<p:sldMaster %s>' % NS + empty_tree().replace(
    '<p:cSld>', '<p:cSld><p:bg><p:bgRef idx="1001"><a:schemeClr val="bg1"/></p:bgRef></p:bg>')
    + '<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" '
    'accent3="accent3" accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" '
    'folHlink="folHlink"/><p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/>'
    '</p:sldLayoutIdLst><p:txStyles>'
    '<p:titleStyle><a:lvl1pPr><a:defRPr sz="4000"/></a:lvl1pPr></p:titleStyle>'
    '<p:bodyStyle><a:lvl1pPr marL="342900" indent="-342900"><a:buChar char="&#8226;"/>'
    '<a:defRPr sz="2800"/></a:lvl1pPr></p:bodyStyle>'
    '<p:otherStyle><a:lvl1pPr><a:defRPr sz="1800"/></a:lvl1pPr></p:otherStyle>'
    '</p:txStyles></p:sldMaster>')

LAYOUT = (XML_HEAD + '<p:sldLayout %s type="blank" preserve="1">' % NS
          + empty_tree().replace('<p:cSld>', '<p:cSld name="Blank">')
          + '<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>')


def theme():
    colours = [("dk1", "000000"), ("lt1", "FFFFFF"), ("dk2", "1F3864"), ("lt2", "E7E6E6"),
               ("accent1", "336699"), ("accent2", "CC6600"), ("accent3", "009966"),
               ("accent4", "996633"), ("accent5", "6699CC"), ("accent6", "99CC33"),
               ("hlink", "0563C1"), ("folHlink", "954F72")]
    scheme = "".join('<a:%s><a:srgbClr val="%s"/></a:%s>' % (n, v, n) for n, v in colours)
    fonts = ('<a:latin typeface="Arial"/><a:ea typeface="SimSun"/><a:cs typeface=""/>')
    fill = '<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>'
    line = '<a:ln w="9525"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln>'
    effect = '<a:effectStyle><a:effectLst/></a:effectStyle>'
    return (XML_HEAD + '<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
            'name="Calvenne"><a:themeElements><a:clrScheme name="Calvenne">%s</a:clrScheme>'
            '<a:fontScheme name="Calvenne"><a:majorFont>%s</a:majorFont><a:minorFont>%s</a:minorFont>'
            '</a:fontScheme><a:fmtScheme name="Calvenne"><a:fillStyleLst>%s</a:fillStyleLst>'
            '<a:lnStyleLst>%s</a:lnStyleLst><a:effectStyleLst>%s</a:effectStyleLst>'
            '<a:bgFillStyleLst>%s</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>'
            % (scheme, fonts, fonts, fill * 3, line * 3, effect * 3, fill * 3))


def build(deck, path):
    slides = deckdesc.final_slides(deck)
    n = len(slides)
    overrides = [("/ppt/presentation.xml", CT + ".presentation.main+xml"),
                 ("/ppt/slideMasters/slideMaster1.xml", CT + ".slideMaster+xml"),
                 ("/ppt/slideLayouts/slideLayout1.xml", CT + ".slideLayout+xml"),
                 ("/ppt/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml"),
                 ("/ppt/presProps.xml", CT + ".presProps+xml"),
                 ("/ppt/viewProps.xml", CT + ".viewProps+xml"),
                 ("/ppt/tableStyles.xml", "application/vnd.openxmlformats-officedocument.presentationml.tableStyles+xml"),
                 ("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml"),
                 ("/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml")]
    overrides += [("/ppt/slides/slide%d.xml" % (i + 1), CT + ".slide+xml") for i in range(n)]
    files = {}
    files["[Content_Types].xml"] = (
        XML_HEAD + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Default Extension="png" ContentType="image/png"/>'
        + "".join('<Override PartName="%s" ContentType="%s"/>' % o for o in overrides) + "</Types>")
    files["_rels/.rels"] = rels(
        ("rId1", REL + "/officeDocument", "ppt/presentation.xml"),
        ("rId2", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
         "docProps/core.xml"),
        ("rId3", REL + "/extended-properties", "docProps/app.xml"))
    files["docProps/core.xml"] = (
        XML_HEAD + '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/'
        'metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/">'
        '<dc:title>Calvenne test deck</dc:title><dc:creator>Calvenne deckgen</dc:creator>'
        '</cp:coreProperties>')
    files["docProps/app.xml"] = (
        XML_HEAD + '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/'
        'extended-properties"><Application>Calvenne deckgen</Application><Slides>%d</Slides>'
        '</Properties>' % n)
    slide_ids = "".join('<p:sldId id="%d" r:id="rId%d"/>' % (256 + i, 10 + i) for i in range(n))
    files["ppt/presentation.xml"] = (
        XML_HEAD + '<p:presentation %s saveSubsetFonts="1"><p:sldMasterIdLst>'
        '<p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>%s'
        '<p:sldSz cx="9144000" cy="6858000" type="screen4x3"/><p:notesSz cx="6858000" cy="9144000"/>'
        '</p:presentation>' % (NS, "<p:sldIdLst>%s</p:sldIdLst>" % slide_ids if n else ""))
    files["ppt/_rels/presentation.xml.rels"] = rels(
        ("rId1", REL + "/slideMaster", "slideMasters/slideMaster1.xml"),
        ("rId2", REL + "/theme", "theme/theme1.xml"),
        ("rId3", REL + "/presProps", "presProps.xml"),
        ("rId4", REL + "/viewProps", "viewProps.xml"),
        ("rId5", REL + "/tableStyles", "tableStyles.xml"),
        *[("rId%d" % (10 + i), REL + "/slide", "slides/slide%d.xml" % (i + 1)) for i in range(n)])
    files["ppt/presProps.xml"] = XML_HEAD + '<p:presentationPr %s/>' % NS
    files["ppt/viewProps.xml"] = XML_HEAD + '<p:viewPr %s/>' % NS
    files["ppt/tableStyles.xml"] = (XML_HEAD + '<a:tblStyleLst xmlns:a="http://schemas.openxmlformats.'
                                    'org/drawingml/2006/main" def="{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}"/>')
    files["ppt/slideMasters/slideMaster1.xml"] = MASTER
    files["ppt/slideMasters/_rels/slideMaster1.xml.rels"] = rels(
        ("rId1", REL + "/slideLayout", "../slideLayouts/slideLayout1.xml"),
        ("rId2", REL + "/theme", "../theme/theme1.xml"))
    files["ppt/slideLayouts/slideLayout1.xml"] = LAYOUT
    files["ppt/slideLayouts/_rels/slideLayout1.xml.rels"] = rels(
        ("rId1", REL + "/slideMaster", "../slideMasters/slideMaster1.xml"))
    files["ppt/theme/theme1.xml"] = theme()
    any_picture = False
    for i, slide in enumerate(slides):
        writer = SlideWriter(slide)
        files["ppt/slides/slide%d.xml" % (i + 1)] = writer.xml()
        items = [("rId1", REL + "/slideLayout", "../slideLayouts/slideLayout1.xml")]
        if writer.has_picture:
            items.append(("rId2", REL + "/image", "../media/image1.png"))
            any_picture = True
        files["ppt/slides/_rels/slide%d.xml.rels" % (i + 1)] = rels(*items)
    if any_picture:
        files["ppt/media/image1.png"] = deckdesc.tiny_png()

    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in files.items():
            info = zipfile.ZipInfo(name, FIXED_DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data.encode("utf-8") if isinstance(data, str) else data)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: make_pptx.py DECK.json OUT.pptx\n")
        return 2
    build(deckdesc.load(argv[1]), argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
