// The fixed-function calls the scene's fixed-function drawing links, which
// WebGL lacks. The page draws with shaders and never reaches them; each, if
// it were reached, stops the program with its name. Listed by name so that
// any other call the link cannot find stops the build instead.
const fixedFunctionCalls = [
  'glCallLists', 'glColor3f', 'glColor4f', 'glColorPointer', 'glDeleteLists', 'glDisableClientState',
  'glEnableClientState', 'glEnd', 'glEndList', 'glGenLists', 'glLightModelfv', 'glLightfv', 'glListBase',
  'glMaterialfv', 'glNewList', 'glNormal3f', 'glOrtho', 'glPopMatrix', 'glPushMatrix', 'glRotatef',
  'glScalef', 'glShadeModel', 'glTexCoord2f', 'glTexCoordPointer', 'glTexEnvf', 'glTexEnvfv', 'glTexEnvi',
  'glTranslatef', 'glVertex2f', 'glVertex2i', 'glPushAttrib', 'glPopAttrib', 'glPushClientAttrib',
  'glPopClientAttrib',
];
const unreachedCalls = {};
for (const name of fixedFunctionCalls) {
  unreachedCalls[name] = new Function(`err('missing function: ${name}'); abort(-1);`);
}
mergeInto(LibraryManager.library, unreachedCalls);
