#!/usr/bin/env python3
"""Writes the HTML Help contents (.hhc) that Sphinx's htmlhelp builder would
write for a Sphinx site, from the toctrees of its contents.html: <UL>/<LI>
<OBJECT type="text/sitemap"> with Name and Local, in Windows-1252 with
character references for what it cannot hold, no </LI>. Prints the number of
items. usage: sphinx_contents_to_hhc.py CONTENTS.HTML OUT.HHC"""
import html
import html.parser
import sys


class Toctree(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.out, self.wrappers, self.depth, self.items = [], 0, 0, 0
        self.href, self.title = None, None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "div" and "toctree-wrapper" in (attrs.get("class") or ""):
            self.wrappers += 1
        elif self.wrappers and tag == "ul":
            self.depth += 1
            self.out.append("  " * self.depth + "<UL>\n")
        elif self.wrappers and tag == "a" and "reference" in (attrs.get("class") or ""):
            self.href, self.title = attrs.get("href"), ""

    def handle_endtag(self, tag):
        if self.wrappers and tag == "ul" and self.depth:
            self.out.append("  " * self.depth + "</UL>\n")
            self.depth -= 1
        elif tag == "a" and self.href is not None:
            indent = "  " * (self.depth + 1)
            self.out.append(
                f'{indent}<LI> <OBJECT type="text/sitemap">\n'
                f'{indent}  <param name="Name" value="{html.escape(" ".join(self.title.split()))}">\n'
                f'{indent}  <param name="Local" value="{html.escape(self.href)}">\n'
                f"{indent}</OBJECT>\n")
            self.items += 1
            self.href = None
        elif tag == "div" and self.wrappers and not self.depth:
            self.wrappers = 0

    def handle_data(self, data):
        if self.href is not None:
            self.title += data


parser = Toctree()
with open(sys.argv[1], encoding="utf-8") as page:
    parser.feed(page.read())
with open(sys.argv[2], "w", encoding="cp1252", errors="xmlcharrefreplace", newline="\r\n") as out:
    out.write('<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">\n<HTML>\n<HEAD>\n'
              "<!-- Sphinx's htmlhelp shape -->\n</HEAD><BODY>\n"
              '<OBJECT type="text/site properties">\n'
              '  <param name="Window Styles" value="0x801227">\n'
              '  <param name="ImageType" value="Folder">\n</OBJECT>\n')
    out.write("".join(parser.out))
    out.write("</BODY></HTML>\n")
print(parser.items)
